#pragma once

// The main of the benchmark programs that drive the device library: JUCE started on the main
// thread, the library's file log in a scratch folder (removed at the end), standard output (the
// library's prints) to /dev/null and the report to standard error. `around`, when given, runs the
// benchmarks itself (to set up what they share) by calling the function it gets.

#include <functional>

namespace bench_support
{
using Around = std::function<void (const std::function<void()>& runBenchmarks)>;

int runLibraryBenchmarks (int argc, char** argv, const char* scratchName, const Around& around = nullptr);
} // namespace bench_support
