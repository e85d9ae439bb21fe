// The firmware screen's update as a user runs it: the mixer in its updater, a click on "Update"
// where the layout says it is, a firmware file's path typed into the picker and Return; the
// updater's dialogue then shows in the device log.
#include "emulated_run.h"
#include "firmware_files.h"
#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <signal.h>

using namespace std::chrono_literals;
using emulated_testing::countCommand;
using emulated_testing::EmulatedRun;
using testing_support::pumpFor;
using testing_support::pumpUntil;

namespace
{
// The bounds that the last layout line of `id` gives, once one came.
juce::Rectangle<int> layoutOf (const EmulatedRun& run, const juce::String& id)
{
    const auto lines = run.waitForLogLines ("layout - " + id);
    if (lines.isEmpty())
        return {};
    juce::StringArray fields;
    fields.addTokens (lines[lines.size() - 1], " ", {});
    if (fields.size() != 8)
        return {};
    return { fields[4].getIntValue(), fields[5].getIntValue(), fields[6].getIntValue(), fields[7].getIntValue() };
}

void clickAt (unsigned long window, juce::Point<int> p)
{
    x11_tools::run ({ "xdotool", "mousemove", "--window", juce::String (window), juce::String (p.x), juce::String (p.y), "click", "1" });
}
} // namespace

TEST (FirmwarePick, UpdateOnTheFirmwareScreenTypedPathAndReturnStartTheUpdate)
{
    const auto folder = juce::File::createTempFile ("firmware-pick");
    folder.createDirectory();
    const auto firmware = folder.getChildFile ("deck.bin");
    const auto image = firmware_testing::makeFile ({ { 0, testing_support::Bytes (300, 0x3c) } });
    ASSERT_TRUE (firmware.replaceWithData (image.data(), image.size()));

    EmulatedRun run ({ "--updater" });
    const auto window = run.waitForWindow();
    ASSERT_NE (window, 0u) << run.consoleText();
    ASSERT_TRUE (pumpUntil ([&] { return countCommand (run.deviceLogLines(), "direct", "0x12000000") >= 1; }, 10s));
    pumpFor (300ms); // the firmware screen's first frame

    run.send ("layout");
    const auto update = layoutOf (run, "connect.update");
    ASSERT_FALSE (update.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    EXPECT_EQ (countCommand (run.deviceLogLines(), "fw", "-"), 0);
    clickAt (window, update.getCentre());

    // The picker opens inside the window, the keyboard focus in its file box.
    run.send ("layout");
    const auto fileBox = layoutOf (run, "picker.file");
    ASSERT_FALSE (fileBox.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    EXPECT_FALSE (layoutOf (run, "picker.open").isEmpty());
    x11_tools::run ({ "xdotool", "type", "--delay", "2", firmware.getFullPathName() });
    pumpFor (200ms);
    EXPECT_GT (emulated_testing::screenshot (window, "firmware_picker_typed").getSize(), 0);
    x11_tools::run ({ "xdotool", "key", "Return" });

    // The updater's dialogue: the probe and the file's sections, then progress on the screen.
    EXPECT_TRUE (pumpUntil ([&] { return countCommand (run.deviceLogLines(), "fw", "-") >= 2; }, 10s))
        << run.deviceLogLines().joinIntoString ("\n") << run.consoleText();
    EXPECT_TRUE (run.waitForConsole ("startUpdateFirmware " + firmware.getFullPathName() + " result:0")) << run.consoleText();
    pumpFor (300ms);
    EXPECT_GT (emulated_testing::screenshot (window, "firmware_updating").getSize(), 0);

    kill (run.processId(), SIGTERM);
    EXPECT_TRUE (run.waitForExit (5s).has_value());
    folder.deleteRecursively();
}
