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
    run.output = process.readAllProcessOutput();
    // The output ends when the tool closes it, which may come before the tool has ended: its exit
    // code reads 0 until it has.
    if (! process.waitForProcessToFinish (10000))
        return run;
    run.exitCode = (int) process.getExitCode();
    return run;
}
} // namespace testing_support
