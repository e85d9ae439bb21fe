// A firmware update started from the console's settings menu, as a user runs it: the menu, its
// Firmware Update entry, a file picked in the window's picker, "Update". The mixer is asked to
// restart into its updater, the update runs to its end on the firmware screen, and the images
// the updater stored are those of the file. Restarted into its normal firmware, the mixer is back
// on the console.
#include "deck/DeckUpdater.h"
#include "emulated_run.h"
#include "firmware_files.h"
#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <signal.h>

using namespace std::chrono_literals;
using emulated_testing::clickInWindow;
using emulated_testing::EmulatedRun;
using emulated_testing::controlBounds;
using testing_support::Bytes;
using testing_support::pumpFor;
using testing_support::pumpUntil;

namespace
{
Bytes pattern (size_t size, std::uint8_t seed)
{
    Bytes bytes (size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t> (seed + i * 7);
    return bytes;
}

// The fields of the device-log lines.
std::vector<juce::StringArray> fieldsOf (const juce::StringArray& lines)
{
    std::vector<juce::StringArray> all;
    for (const auto& line : lines)
    {
        juce::StringArray fields;
        fields.addTokens (line, " ", {});
        all.push_back (fields);
    }
    return all;
}

// What an updater that received the device log's updater messages, in order, stored: the log
// holds every such message whole, so a fresh updater given them again stores the same images.
deck::DeckUpdater replayed (const juce::StringArray& lines)
{
    deck::DeckUpdater updater;
    for (const auto& fields : fieldsOf (lines))
    {
        if (fields.size() != 4 || fields[1] != "fw")
            continue;
        juce::MemoryBlock bytes;
        bytes.loadFromHexString (fields[3]);
        updater.take (deck::ByteView (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize()));
    }
    return updater;
}

// The firmware progress values the console wrote, in order.
std::vector<double> progressValues (const juce::String& console)
{
    std::vector<double> values;
    for (const auto& line : juce::StringArray::fromLines (console))
        if (line.startsWith ("progress:"))
            values.push_back (line.fromFirstOccurrenceOf ("progress:", false, false).getDoubleValue());
    return values;
}
} // namespace

TEST (MenuFirmwareUpdate, FromTheMenuToTheUpdatersEndAndBackToTheConsole)
{
    const auto folder = juce::File::createTempFile ("menu-firmware");
    folder.createDirectory();
    const auto firmware = folder.getChildFile ("deck.bin");
    // a section of each type the updater takes, several packets each
    const auto s0 = pattern (700, 0x11), s1 = pattern (500, 0x52), s16 = pattern (130, 0x23), s3 = pattern (260, 0x74);
    const auto image = firmware_testing::makeFile ({ { 0, s0 }, { 1, s1 }, { 16, s16 }, { 3, s3 } });
    ASSERT_TRUE (firmware.replaceWithData (image.data(), image.size()));

    EmulatedRun run;
    const auto window = run.waitForWindow();
    ASSERT_NE (window, 0u) << run.consoleText();
    ASSERT_EQ (run.waitForLogLines ("17 0x00000011").size(), 1) << run.consoleText();
    pumpFor (300ms); // the console's first frame

    // the menu, then its Firmware Update entry
    const auto button = controlBounds (run, "menu.button");
    ASSERT_FALSE (button.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    clickInWindow (window, button.getCentre());
    const auto entry = controlBounds (run, "menu.firmware");
    ASSERT_FALSE (entry.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    pumpFor (200ms);
    EXPECT_GT (emulated_testing::screenshot (window, "menu_open").getSize(), 0);
    clickInWindow (window, entry.getCentre());
    ASSERT_TRUE (run.waitForConsole ("======Firmware Update=========")) << run.consoleText();

    // the file button, the picker inside the window, the path typed and Return
    const auto fileButton = controlBounds (run, "firmware.file");
    ASSERT_FALSE (fileButton.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    clickInWindow (window, fileButton.getCentre());
    ASSERT_FALSE (controlBounds (run, "picker.file").isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    x11_tools::run ({ "xdotool", "type", "--delay", "2", firmware.getFullPathName() });
    x11_tools::run ({ "xdotool", "key", "Return" });
    pumpFor (300ms);
    EXPECT_GT (emulated_testing::screenshot (window, "firmware_dialog_chosen").getSize(), 0);

    // "Update": the restart request with no data, nothing of the updater yet
    const auto update = controlBounds (run, "firmware.update");
    ASSERT_FALSE (update.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    EXPECT_EQ (emulated_testing::countCommand (run.deviceLogLines(), "18", "0x00030013"), 0);
    clickInWindow (window, update.getCentre());
    const auto restart = run.waitForLogLines ("18 0x00030013");
    ASSERT_EQ (restart.size(), 1) << run.deviceLogLines().joinIntoString ("\n");
    EXPECT_TRUE (restart[0].endsWith (" -")) << restart[0];

    // the mixer comes back in its updater and the update runs to its end, the bar moving
    ASSERT_TRUE (run.waitForConsole ("startUpdateFirmware " + firmware.getFullPathName() + " result:0", 1, 15s))
        << run.consoleText();
    ASSERT_TRUE (pumpUntil ([&] { return replayed (run.deviceLogLines()).isFinished(); }, 20s))
        << run.deviceLogLines().joinIntoString ("\n");
    const auto progress = progressValues (run.consoleText());
    ASSERT_GE (progress.size(), 3u) << run.consoleText();
    // one step per packet, the last at (n - 1) / n (the end report leaves the bar as it is)
    EXPECT_TRUE (std::is_sorted (progress.begin(), progress.end()));
    EXPECT_LT (progress.front(), 0.1);
    EXPECT_NEAR (progress.back(), (progress.size() - 1.0) / static_cast<double> (progress.size()), 1e-4);
    pumpFor (300ms);
    EXPECT_GT (emulated_testing::screenshot (window, "firmware_updated").getSize(), 0);

    const auto updater = replayed (run.deviceLogLines());
    EXPECT_EQ (updater.images(), (std::map<std::uint8_t, Bytes> { { 0, s0 }, { 1, s1 }, { 16, s16 }, { 3, s3 } }));
    EXPECT_EQ (static_cast<size_t> (updater.packetsTaken()), progress.size());

    // restarted into its normal firmware (as the user restarts it): the handshake, the console
    run.send ("normal");
    EXPECT_EQ (run.waitForLogLines ("17 0x00000011", 2, 15s).size(), 2) << run.consoleText();
    EXPECT_FALSE (controlBounds (run, "menu.button").isEmpty());
    pumpFor (300ms);
    EXPECT_GT (emulated_testing::screenshot (window, "console_again").getSize(), 0);

    kill (run.processId(), SIGTERM);
    EXPECT_TRUE (run.waitForExit (5s).has_value());
    folder.deleteRecursively();
}
