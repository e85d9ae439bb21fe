/*
 * Prepares the process environment, then JUCE, then the benchmark run, and deletes the scratch
 * folder only after the benchmarks have shut down.
 */
#include "library_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <juce_gui_basics/juce_gui_basics.h>

namespace bench_support
{
int runLibraryBenchmarks (int argc, char** argv, const char* scratchName, const Around& around)
{
    const auto scratch = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (scratchName, "");
    scratch.createDirectory();
    // Set before JUCE starts and the benchmarks run, so code that looks the variable up later in
    // this process finds the scratch folder.
    setenv ("XDG_DATA_HOME", scratch.getFullPathName().toRawUTF8(), 1);
    if (std::freopen ("/dev/null", "w", stdout) == nullptr)
        return 1;

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::ConsoleReporter reporter;
    // Standard output is already discarded, so a report left on it would be lost.
    reporter.SetOutputStream (&std::cerr);
    reporter.SetErrorStream (&std::cerr);
    const auto run = [&reporter] { benchmark::RunSpecifiedBenchmarks (&reporter); };
    if (around)
        around (run);
    else
        run();
    benchmark::Shutdown();
    scratch.deleteRecursively();
    return 0;
}
} // namespace bench_support
