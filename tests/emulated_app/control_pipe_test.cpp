// The control pipe of miravel-mix-emulated, written to as a test script does: each command's
// effect on the mixer (its state lines in the device log) and on the program (its console lines),
// refused lines, writers that close, and the layout of the window clicked with xdotool.
#include "emulated_run.h"
#include "message_loop.h"
#include "x11_tools.h"

#include "deck/DeckRecord.h"
#include "deck/DeckState.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using emulated_testing::countCommand;
using emulated_testing::EmulatedRun;

namespace
{
// The data field of the last "state preset" or "state global" line, once `count` of them came.
juce::String stateField (const EmulatedRun& run, const juce::String& block, int count)
{
    const auto lines = run.waitForLogLines ("state " + block, count);
    if (lines.size() < count)
        return {};
    juce::StringArray fields;
    fields.addTokens (lines[count - 1], " ", {});
    EXPECT_EQ (fields.size(), 4) << lines[count - 1];
    EXPECT_TRUE (fields[0].containsOnly ("0123456789")) << lines[count - 1];
    return fields[3];
}

template <typename Block>
juce::String hexOf (const Block& block)
{
    return deck::deviceLogHex (deck::ByteView (block.data(), block.size()));
}

// A block's hex with byte `at` replaced.
juce::String withByte (const juce::String& hex, int at, const char* byte)
{
    return hex.replaceSection (2 * at, 2, byte);
}

// The program up to the end of its handshake.
bool connected (const EmulatedRun& run)
{
    return run.waitForLogLines ("17 0x00000011").size() >= 1;
}
} // namespace

TEST (ControlPipe, CommandsChangeTheMixerAndReachTheProgramRefusedLinesAreNamed)
{
    EmulatedRun run;
    ASSERT_NE (run.waitForWindow(), 0u) << run.consoleText();
    ASSERT_TRUE (connected (run)) << run.consoleText();

    const auto defaultPreset = hexOf (deck::DeckState::defaultPreset());
    const auto defaultGlobal = hexOf (deck::DeckState::defaultGlobal());
    run.send ("state");
    EXPECT_EQ (stateField (run, "preset", 1), defaultPreset);
    EXPECT_EQ (stateField (run, "global", 1), defaultGlobal);

    // changes at the mixer's controls: its state, and the notice that the program prints
    run.send ("hw 0x00060011 01");
    run.send ("hw 0x01090010 01000000");
    ASSERT_TRUE (run.waitForConsole ("onairdate: [1, 0, 0, 0]")) << run.consoleText();

    // lines that are no command, or that the mixer refuses, are named; the next ones still work
    const juce::StringArray refused { "bogus 1", "hw 0x70010 01", "meters 1 2", "notice 0x60011 0", "hw 0x20011" };
    for (const auto& line : refused)
        run.send (line);
    // a notice of exactly these bytes, state unchanged, from a writer that closes without a line end
    run.sendText ("notice 0x60011 00");
    ASSERT_TRUE (run.waitForConsole ("onairdate: [0]")) << run.consoleText();
    run.send ("state");
    EXPECT_EQ (stateField (run, "preset", 2), withByte (defaultPreset, 425, "01"));
    EXPECT_EQ (stateField (run, "global", 2), withByte (defaultGlobal, 5, "01"));
    for (const auto& line : refused)
        EXPECT_TRUE (run.waitForConsole ("miravel-mix-emulated: refused: " + line, 1, 1s)) << line << "\n" << run.consoleText();

    // the reset: the preset's default image again, the global block kept
    run.send ("reset");
    run.send ("state");
    EXPECT_EQ (stateField (run, "preset", 3), defaultPreset);
    EXPECT_EQ (stateField (run, "global", 3), withByte (defaultGlobal, 5, "01"));
}

TEST (ControlPipe, TheMixerRestartsIntoItsUpdaterAndBackKeepingItsState)
{
    EmulatedRun run;
    ASSERT_NE (run.waitForWindow(), 0u) << run.consoleText();
    ASSERT_TRUE (connected (run)) << run.consoleText();
    run.send ("hw 0x00b0010 0000a0c1"); // MIC 1 fader at -20 dB
    run.send ("updater");
    ASSERT_TRUE (run.waitForLogLines ("direct 0x12000000").size() >= 1) << run.consoleText();
    const auto requestsBefore = countCommand (run.deviceLogLines(), "17", "0x00000010");

    run.send ("normal");
    ASSERT_TRUE (run.waitForLogLines ("17 0x00000010", requestsBefore + 1).size() >= requestsBefore + 1)
        << run.deviceLogLines().joinIntoString ("\n");
    run.send ("state");
    const auto preset = stateField (run, "preset", 1);
    EXPECT_EQ (preset.substring (2 * 432, 2 * 436), "0000a0c1");
}

TEST (ControlPipe, LayoutNamesTheShownControlsWhereAClickReachesThem)
{
    EmulatedRun run;
    const auto window = run.waitForWindow();
    ASSERT_NE (window, 0u) << run.consoleText();
    ASSERT_TRUE (connected (run)) << run.consoleText();
    const auto frame = x11_tools::screenFrame (window);
    ASSERT_FALSE (frame.isEmpty());

    run.send ("layout");
    const auto lines = run.waitForLogLines ("layout - window.close");
    ASSERT_EQ (lines.size(), 1) << run.deviceLogLines().joinIntoString ("\n");
    juce::StringArray fields;
    fields.addTokens (lines[0], " ", {});
    ASSERT_EQ (fields.size(), 8) << lines[0];
    const juce::Rectangle<int> close (fields[4].getIntValue(), fields[5].getIntValue(), fields[6].getIntValue(), fields[7].getIntValue());
    EXPECT_FALSE (close.isEmpty()) << lines[0];
    EXPECT_TRUE (frame.withZeroOrigin().contains (close)) << lines[0] << " in " << frame.toString();
    for (const auto& line : run.deviceLogLines())
        EXPECT_TRUE (! line.contains (" layout ") || line.matchesWildcard ("* layout - *.* * * * *", false)) << line;

    // the title bar's close button, clicked where the layout says: the program closes
    emulated_testing::clickInWindow (window, close.getCentre());
    ASSERT_TRUE (run.waitForConsole (juce::String::fromUTF8 ("应用退出"), 1, 5s)) << run.consoleText();
    EXPECT_EQ (run.waitForExit (5s), 0);
}
