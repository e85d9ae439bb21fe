// miravel-mix-emulated as a user starts it: its window, the handshake with its mixer (seen in the
// device log), the console, an unplug, and the close.
#include "child_program.h"
#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <optional>

using namespace std::chrono_literals;
using testing_support::pumpUntil;

namespace
{
const juce::File binaryDir (MIRAVEL_BINARY_DIR);

// One run of the program in a folder of its own (config, device log, control pipe, console).
class EmulatedRun
{
public:
    explicit EmulatedRun (const juce::StringArray& extraArguments = {})
        : child (arguments (extraArguments), environment(), consoleFile())
    {
    }

    ~EmulatedRun()
    {
        child.end();
        folder.deleteRecursively();
    }

    static juce::File program() { return binaryDir.getChildFile ("bin/miravel-mix-emulated"); }
    juce::File deviceLog() const { return folder.getChildFile ("device.log"); }
    juce::File control() const { return folder.getChildFile ("control"); }
    juce::File consoleFile() const { return folder.getChildFile ("console.txt"); }
    pid_t processId() const { return child.processId(); }

    juce::StringArray deviceLogLines() const { return juce::StringArray::fromLines (deviceLog().loadFileAsString().trimEnd()); }
    juce::String consoleText() const { return consoleFile().loadFileAsString(); }

    // Waits until the console has shown `line` `count` times in all.
    bool waitForConsole (const juce::String& line, int count = 1, std::chrono::milliseconds limit = 10s) const
    {
        return pumpUntil ([&] {
            const auto lines = juce::StringArray::fromLines (consoleText());
            return std::count (lines.begin(), lines.end(), line) >= count;
        }, limit);
    }

    void send (const juce::String& command) const
    {
        const int fd = ::open (control().getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE (fd, 0) << "no control pipe";
        const auto line = command + "\n";
        EXPECT_EQ (::write (fd, line.toRawUTF8(), line.getNumBytesAsUTF8()), (ssize_t) line.getNumBytesAsUTF8());
        ::close (fd);
    }

    std::optional<int> waitForExit (std::chrono::milliseconds limit) { return child.waitForExit (limit); }
    unsigned long waitForWindow() const { return x11_tools::waitForWindow (processId(), "^Miravel Mix V1.0.0$", 10s); }

private:
    static juce::File createdFolder()
    {
        const auto created = juce::File::createTempFile ("emulated-run");
        created.createDirectory();
        return created;
    }

    juce::StringArray arguments (const juce::StringArray& extraArguments) const
    {
        juce::StringArray list { program().getFullPathName(), "--device-log", deviceLog().getFullPathName(), "--control",
                                 control().getFullPathName() };
        list.addArray (extraArguments);
        return list;
    }

    // The test's own environment with its config folder and an English locale.
    juce::StringArray environment() const
    {
        auto list = testing_support::environmentWithout ({ "XDG_CONFIG_HOME", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" });
        list.add ("XDG_CONFIG_HOME=" + folder.getChildFile ("config").getFullPathName());
        list.add ("LANG=en_GB.UTF-8");
        return list;
    }

    const juce::File folder = createdFolder(); // before the child, which writes its console there
    testing_support::ChildProgram child;
};

// A screenshot of the window, kept under the build tree.
juce::File screenshot (unsigned long window, const juce::String& name)
{
    const auto file = binaryDir.getChildFile ("tests/emulated_app/screenshots/" + name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    x11_tools::run ({ "import", "-window", juce::String (window), file.getFullPathName() });
    return file;
}

// The lines of the device log whose command is `command` (e.g. "0x00010013").
int countCommand (const juce::StringArray& lines, const juce::String& kind, const juce::String& command)
{
    int n = 0;
    for (const auto& line : lines)
    {
        juce::StringArray fields;
        fields.addTokens (line, " ", {});
        n += fields.size() == 4 && fields[1] == kind && fields[2] == command ? 1 : 0;
    }
    return n;
}
} // namespace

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
