#pragma once

// A program that a test starts as a child process, as a user would start it, and waits for.
// Message thread only: the waits run the message loop.

#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace testing_support
{
class ChildProgram
{
public:
    // Starts arguments[0] with `arguments` and `environment` (entries "NAME=value"); its standard
    // error goes to `errorFile` where one is named. processId() is 0 when it could not start.
    ChildProgram (const juce::StringArray& arguments, const juce::StringArray& environment,
                  const juce::File& errorFile = {});
    ~ChildProgram();

    ChildProgram (const ChildProgram&) = delete;
    ChildProgram& operator= (const ChildProgram&) = delete;

    pid_t processId() const { return pid; }

    // The exit status (128 + the signal for one ended by a signal) once the program has ended
    // within `limit`.
    std::optional<int> waitForExit (std::chrono::milliseconds limit);

    // Kills the program if it is still running (a test that left it so) and reaps it.
    void end();

private:
    pid_t pid = 0;
    std::optional<int> exitStatus;
};

// This process's environment ("NAME=value" entries) without the variables in `names`.
juce::StringArray environmentWithout (const juce::StringArray& names);
} // namespace testing_support
