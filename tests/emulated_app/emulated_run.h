#pragma once

// miravel-mix-emulated run by a test as a user starts it, in a folder of its own (config, device
// log, control pipe, console), and what the tests read of it. Message thread: the waits run the
// message loop.

#include "child_program.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <optional>

namespace emulated_testing
{
class EmulatedRun
{
public:
    // `language` is the program's LANG (its interface language when no preference says).
    explicit EmulatedRun (const juce::StringArray& extraArguments = {}, juce::String language = "en_GB.UTF-8");
    ~EmulatedRun();

    static juce::File program();
    juce::File deviceLog() const { return folder.getChildFile ("device.log"); }
    juce::File control() const { return folder.getChildFile ("control"); }
    // The program's standard error (its console lines and refusals).
    juce::File consoleFile() const { return folder.getChildFile ("console.txt"); }
    pid_t processId() const { return child.processId(); }

    juce::StringArray deviceLogLines() const;
    juce::String consoleText() const { return consoleFile().loadFileAsString(); }

    // Waits until the console has shown `line` `count` times in all.
    bool waitForConsole (const juce::String& line, int count = 1, std::chrono::milliseconds limit = std::chrono::seconds (10)) const;
    // Waits until the device log holds `count` lines whose fields after the time start with
    // `fields` (e.g. "17 0x00000011", "state global"); gives them.
    juce::StringArray waitForLogLines (const juce::String& fields, int count = 1,
                                       std::chrono::milliseconds limit = std::chrono::seconds (10)) const;

    // One command line to the control pipe, from a writer that opens, writes and closes it;
    // sendText writes the text as it is (no line end added).
    void send (const juce::String& command) const { sendText (command + "\n"); }
    void sendText (const juce::String& text) const;

    std::optional<int> waitForExit (std::chrono::milliseconds limit) { return child.waitForExit (limit); }
    unsigned long waitForWindow() const;

private:
    juce::StringArray arguments (const juce::StringArray& extraArguments) const;
    juce::StringArray environment() const;

    const juce::String language;
    const juce::File folder; // before the child, which writes its console there
    testing_support::ChildProgram child;
};

// A screenshot of the window, kept under the build tree.
juce::File screenshot (unsigned long window, const juce::String& name);

// The lines of the device log of `kind` and `command` (e.g. "17", "0x00010013").
int countCommand (const juce::StringArray& lines, const juce::String& kind, const juce::String& command);

// Asks for the window's layout and gives the bounds of the control `id` (physical pixels from the
// X window's top-left corner) from the last layout line of it, once one came; empty when none came.
juce::Rectangle<int> controlBounds (const EmulatedRun& run, const juce::String& id);

// A click of the X server's pointer at `p` of `window` (physical pixels from its top-left corner).
void clickInWindow (unsigned long window, juce::Point<int> p);
} // namespace emulated_testing
