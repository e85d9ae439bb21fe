/*
 * Runs the emulated mixer program in a temporary folder and talks to it through files. Commands go
 * in by the control pipe; their effects are read back from the device log and console file, reread
 * whole at each poll. Layout lines in that log give the bounds at which xdotool clicks. Counts
 * cover everything since the start, so waiting for a repeat needs a higher count.
 */
#include "emulated_run.h"

#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace emulated_testing
{
namespace
{
const juce::File binaryDir (MIRAVEL_BINARY_DIR);

juce::File createdFolder()
{
    const auto created = juce::File::createTempFile ("emulated-run");
    created.createDirectory();
    return created;
}
} // namespace

// arguments() and environment() already read the folder and the language while the child is being
// built, so both members must stay declared before it.
EmulatedRun::EmulatedRun (const juce::StringArray& extraArguments, juce::String lang)
    : language (std::move (lang)), folder (createdFolder()), child (arguments (extraArguments), environment(), consoleFile())
{
}

EmulatedRun::~EmulatedRun()
{
    // The program may write into the folder until it has ended, so the folder goes second.
    child.end();
    folder.deleteRecursively();
}

juce::File EmulatedRun::program()
{
    return binaryDir.getChildFile ("bin/miravel-mix-emulated");
}

juce::StringArray EmulatedRun::deviceLogLines() const
{
    return juce::StringArray::fromLines (deviceLog().loadFileAsString().trimEnd());
}

bool EmulatedRun::waitForConsole (const juce::String& line, int count, std::chrono::milliseconds limit) const
{
    return testing_support::pumpUntil ([&] {
        const auto lines = juce::StringArray::fromLines (consoleText());
        return std::count (lines.begin(), lines.end(), line) >= count;
    }, limit);
}

juce::StringArray EmulatedRun::waitForLogLines (const juce::String& fields, int count, std::chrono::milliseconds limit) const
{
    juce::StringArray found;
    testing_support::pumpUntil ([&] {
        // The log is reread from its start each round. The time is cut off, and the space added to
        // `fields` ends the match at a whole field: "17 0x0000001" does not find "17 0x00000011".
        // After a timeout the lines found so far are returned, so callers check the size.
        found.clear();
        for (const auto& line : deviceLogLines())
            if (line.fromFirstOccurrenceOf (" ", false, false).startsWith (fields + " "))
                found.add (line);
        return found.size() >= count;
    }, limit);
    return found;
}

void EmulatedRun::sendText (const juce::String& text) const
{
    // With O_NONBLOCK, opening a pipe that has no reader fails at once instead of hanging the
    // test.
    const int fd = ::open (control().getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE (fd, 0) << "no control pipe";
    EXPECT_EQ (::write (fd, text.toRawUTF8(), text.getNumBytesAsUTF8()), (ssize_t) text.getNumBytesAsUTF8());
    ::close (fd);
}

unsigned long EmulatedRun::waitForWindow() const
{
    return x11_tools::waitForWindow (processId(), "^Miravel Mix V1.0.0$", std::chrono::seconds (10));
}

juce::StringArray EmulatedRun::arguments (const juce::StringArray& extraArguments) const
{
    juce::StringArray list { program().getFullPathName(), "--device-log", deviceLog().getFullPathName(), "--control",
                             control().getFullPathName() };
    list.addArray (extraArguments);
    return list;
}

// The test's own environment with its config folder and the run's locale.
juce::StringArray EmulatedRun::environment() const
{
    // LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG, so the session's own values must
    // go for `language` to count.
    auto list = testing_support::environmentWithout ({ "XDG_CONFIG_HOME", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" });
    list.add ("XDG_CONFIG_HOME=" + folder.getChildFile ("config").getFullPathName());
    list.add ("LANG=" + language);
    return list;
}

juce::File screenshot (unsigned long window, const juce::String& name)
{
    const auto file = binaryDir.getChildFile ("tests/emulated_app/screenshots/" + name + ".png");
    file.getParentDirectory().createDirectory();
    // A picture left by an earlier run would satisfy the callers' size check even when import
    // fails.
    file.deleteFile();
    x11_tools::run ({ "import", "-window", juce::String (window), file.getFullPathName() });
    return file;
}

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

juce::Rectangle<int> controlBounds (const EmulatedRun& run, const juce::String& id)
{
    run.send ("layout");
    const auto lines = run.waitForLogLines ("layout - " + id);
    if (lines.isEmpty())
        return {};
    // Eight fields: time, "layout", "-", id, x, y, width, height.
    juce::StringArray fields;
    fields.addTokens (lines[lines.size() - 1], " ", {});
    if (fields.size() != 8)
        return {};
    return { fields[4].getIntValue(), fields[5].getIntValue(), fields[6].getIntValue(), fields[7].getIntValue() };
}

void clickInWindow (unsigned long window, juce::Point<int> p)
{
    x11_tools::run ({ "xdotool", "mousemove", "--window", juce::String (window), juce::String (p.x), juce::String (p.y), "click", "1" });
}
} // namespace emulated_testing
