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
using emulated_testing::clickInWindow;
using emulated_testing::controlBounds;
using emulated_testing::countCommand;
using emulated_testing::EmulatedRun;
using testing_support::pumpFor;
using testing_support::pumpUntil;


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

    const auto update = controlBounds (run, "connect.update");
    ASSERT_FALSE (update.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    EXPECT_EQ (countCommand (run.deviceLogLines(), "fw", "-"), 0);
    clickInWindow (window, update.getCentre());

    // The picker opens inside the window, the keyboard focus in its file box.
    const auto fileBox = controlBounds (run, "picker.file");
    ASSERT_FALSE (fileBox.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
    EXPECT_FALSE (controlBounds (run, "picker.open").isEmpty());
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
