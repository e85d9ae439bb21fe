// miravel-mix-emulated as a user starts it: its window, the handshake with its mixer (seen in the
// device log), the console, an unplug, and the close.
#include "emulated_run.h"
#include "message_loop.h"
#include "meter_wander.h"
#include "tool_run.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <signal.h>

using namespace std::chrono_literals;
using testing_support::pumpUntil;

using emulated_testing::countCommand;
using emulated_testing::EmulatedRun;
using emulated_testing::screenshot;

TEST (EmulatedProgram, ConnectsRunsTheHandshakeReachesTheConsoleFollowsAnUnplugAndClosesAfterASecond)
{
    EmulatedRun run;
    ASSERT_NE (run.processId(), 0);
    const auto window = run.waitForWindow();
    ASSERT_NE (window, 0u) << run.consoleText();

    // The handshake, as the mixer saw it: the probe, then each block asked for once.
    ASSERT_TRUE (run.waitForConsole ("QZDeviceStateChangeEvent status:ConnectionStatus.connecting")) << run.consoleText();
    ASSERT_TRUE (pumpUntil ([&] { return countCommand (run.deviceLogLines(), "17", "0x00000011") >= 1; }, 10s))
        << run.deviceLogLines().joinIntoString ("\n");
    const auto lines = run.deviceLogLines();
    EXPECT_GE (countCommand (lines, "17", "0x00010013"), 1);
    EXPECT_EQ (countCommand (lines, "17", "0x00000010"), 1);
    EXPECT_EQ (countCommand (lines, "17", "0x00000011"), 1);
    EXPECT_TRUE (lines[0].matchesWildcard ("* 17 0x00010013 -", false)) << lines[0];
    testing_support::pumpFor (300ms); // the console's first frame
    EXPECT_GT (screenshot (window, "console").getSize(), 0);

    // Unplugged: back to "No Device Connected".
    run.send ("unplug");
    ASSERT_TRUE (run.waitForConsole ("QZDeviceStateChangeEvent status:ConnectionStatus.notConnected")) << run.consoleText();
    EXPECT_TRUE (run.waitForConsole ("Disconnect"));
    testing_support::pumpFor (300ms);
    EXPECT_GT (screenshot (window, "no-device").getSize(), 0);

    // Plugged in again, silent: the device-connected screen stays with its probes.
    run.send ("silent on");
    run.send ("plug");
    ASSERT_TRUE (run.waitForConsole ("QZDeviceStateChangeEvent status:ConnectionStatus.connecting", 2)) << run.consoleText();
    testing_support::pumpFor (500ms);
    EXPECT_GT (screenshot (window, "device-connected").getSize(), 0);

    // The close request: the loading dialog for a second, then the window closes and the program
    // ends with 0.
    const auto requested = juce::Time::getMillisecondCounterHiRes();
    x11_tools::run ({ "wmctrl", "-i", "-c", juce::String (window) });
    ASSERT_TRUE (run.waitForConsole (juce::String::fromUTF8 ("应用退出"), 1, 3s)) << run.consoleText();
    x11_tools::run ({ "wmctrl", "-i", "-c", juce::String (window) }); // a second request changes nothing
    EXPECT_EQ (run.waitForExit (5s), 0);
    const auto took = juce::Time::getMillisecondCounterHiRes() - requested;
    EXPECT_GE (took, 900.0);
    EXPECT_LE (took, 3000.0);
}

TEST (EmulatedProgram, AMixerInItsUpdaterShowsTheFirmwareScreen)
{
    EmulatedRun run ({ "--updater", "--meters-hz", "30" });
    const auto window = run.waitForWindow();
    ASSERT_NE (window, 0u) << run.consoleText();
    ASSERT_TRUE (pumpUntil ([&] { return countCommand (run.deviceLogLines(), "direct", "0x12000000") >= 1; }, 10s));
    testing_support::pumpFor (500ms);
    EXPECT_GT (screenshot (window, "firmware").getSize(), 0);
    kill (run.processId(), SIGTERM);
    EXPECT_TRUE (run.waitForExit (5s).has_value());
}

TEST (EmulatedProgram, RefusesOptionsItDoesNotKnow)
{
    const auto result = x11_tools::run ({ EmulatedRun::program().getFullPathName(), "--meters-hz", "fast" });
    EXPECT_TRUE (result.isEmpty()); // a non-zero exit status
}

TEST (EmulatedProgram, HelpListsTheOptionsAndTheControlPipesCommandsAndEndsWithZero)
{
    for (const auto* option : { "--help", "-h" })
    {
        const auto result = testing_support::runTool ({ EmulatedRun::program().getFullPathName(), option, "--unknown" }, false);
        EXPECT_EQ (result.exitCode, 0) << option;
        for (const auto* listed : { "usage: miravel-mix-emulated", "--device-log FILE", "--meters-hz N", "--meter-peaks",
                                    "--control FIFO", "--updater", "--help" })
            EXPECT_TRUE (result.output.contains (listed)) << option << " does not list " << listed << ":\n" << result.output;
        for (const auto* command : { "unplug", "plug", "silent on|off", "updater | normal", "reset", "hw ADDRESS HEX",
                                     "notice ADDRESS HEX", "meters DB0 ... DB9", "state", "layout" })
            EXPECT_TRUE (result.output.contains ("\n  " + juce::String (command) + " ")) << "no command " << command;
    }
    // An unknown option still refuses to start, and shows the same text.
    const auto refused = testing_support::runTool ({ EmulatedRun::program().getFullPathName(), "--unknown" });
    EXPECT_EQ (refused.exitCode, 2);
    EXPECT_TRUE (refused.output.contains ("unknown option: --unknown")) << refused.output;
    EXPECT_TRUE (refused.output.contains ("--meter-peaks")) << refused.output;
}

// The meter stream's levels, as 30 notices a second over a minute would carry them.
TEST (EmulatedMeterStream, WandersBelowFullScaleAndWithPeaksTouchesItNowAndThen)
{
    constexpr int notices = 30 * 60;
    std::array<int, 10> peaks {};
    for (int n = 0; n < notices; ++n)
    {
        const auto seconds = n / 30.0;
        const auto calm = emulated_app::wanderingLevels (seconds, false);
        const auto peaking = emulated_app::wanderingLevels (seconds, true);
        for (size_t i = 0; i < calm.size(); ++i)
        {
            EXPECT_GE (calm[i], -59.0f);
            EXPECT_LE (calm[i], -1.0f);
            if (peaking[i] == 0.0f)
                ++peaks[i];
            else
                EXPECT_EQ (peaking[i], calm[i]); // the same wander between the peaks
        }
    }
    for (size_t i = 0; i < peaks.size(); ++i)
    {
        EXPECT_GE (peaks[i], 3) << "level " << i << " never clips in a minute";
        EXPECT_LE (peaks[i], notices / 50) << "level " << i << " clips for more than a moment"; // under 2 %
    }
}
