#pragma once

#include <juce_core/juce_core.h>

// A command-line tool that a test runs to its end, to make or look at files.
namespace testing_support
{
struct ToolRun
{
    int exitCode = -1; // -1 when the tool could not start or did not end within 10 s
    juce::String output;
};

// Runs arguments[0] with the argument list (never through a shell) and waits for its end. The
// output is what it printed on its standard output and, with `withErrors`, on its standard error.
ToolRun runTool (const juce::StringArray& arguments, bool withErrors = true);
} // namespace testing_support
