#pragma once

#include "child_program.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <optional>

namespace testing_support
{
// One run of the program "Miravel Mix" from `program`, started as a user would (no library path
// of the tests), with a config folder of its own; killed if a test leaves it running. Message
// thread only.
class ProgramRun
{
public:
    explicit ProgramRun (const juce::File& program);
    ~ProgramRun();

    pid_t processId() const { return child.processId(); }

    // The exit status once the process has ended within `limit`.
    std::optional<int> waitForExit (std::chrono::milliseconds limit) { return child.waitForExit (limit); }

    // The program's main window, once the desktop shows it (0 when none came).
    unsigned long waitForWindow() const;

private:
    const juce::File config = juce::File::createTempFile ("config");
    ChildProgram child;
};
} // namespace testing_support
