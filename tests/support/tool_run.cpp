/*
 * Runs a command-line tool as a child process and returns its output and exit code.
 */
#include "tool_run.h"

namespace testing_support
{
ToolRun runTool (const juce::StringArray& arguments, bool withErrors)
{
    juce::ChildProcess process;
    const auto streams = withErrors ? juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr
                                    : juce::ChildProcess::wantStdOut;
    if (! process.start (arguments, streams))
        return {};
    ToolRun run;
    // Reading blocks until the output ends, so the exit code comes after it.
    run.output = process.readAllProcessOutput();
    run.exitCode = (int) process.getExitCode();
    return run;
}
} // namespace testing_support
