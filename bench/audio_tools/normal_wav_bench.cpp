// Speed of getNormalWav on a 60 s stereo 48 kHz file: seconds of audio normalised per second
// ("audio_s/s"), reading, converting and writing included.
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "QZUSBTools.h"
#include "wav_files.h"

namespace
{
constexpr double seconds = 60.0;
constexpr double rate = 48000.0;

void normaliseSixtySeconds (benchmark::State& state)
{
    // mkdtemp replaces the X characters in place, so this string must be writable and afterwards
    // names the folder created.
    std::string folder = (std::filesystem::temp_directory_path() / "normal-wav-bench-XXXXXX").string();
    if (::mkdtemp (folder.data()) == nullptr)
    {
        state.SkipWithError ("no temporary folder");
        return;
    }
    ::setenv ("MIRAVEL_TEMP_DIR", (folder + "/out").c_str(), 1);
    const auto source = folder + "/in.wav";
    // Written before the timed loop, so making the 2,880,000 samples per channel (60 * 48000) is
    // not measured.
    audio_tools_test::writeToneFile (source, rate, static_cast<int> (seconds * rate), { { 1000, 0.5f }, { 440, 0.5f } });

    for (auto _ : state)
        if (getNormalWav (source.c_str()) == nullptr)
            state.SkipWithError ("getNormalWav failed");

    // Each iteration counts as 60 s of audio: a pass taking 0.5 s shows as 120.
    state.counters["audio_s/s"] = benchmark::Counter (seconds, benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove_all (folder);
}
} // namespace

// Wall-clock time is used because waiting for the disk would not appear in CPU time.
BENCHMARK (normaliseSixtySeconds)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
