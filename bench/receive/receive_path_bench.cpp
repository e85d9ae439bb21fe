// Messages per second through the device library's receive path, from the virtual input thread
// to the host's copy of the bytes on its message thread, for a 40-byte meter notice (one chunk)
// and the 466-byte preset block (three chunks); and the memory of a process that received a
// million notices.
//
// The library writes a few lines to its file log and to standard output for every message (both
// go to scratch places; see library_bench.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <juce_gui_basics/juce_gui_basics.h>

#include "QZUSBTools.h"
#include "deck/DeckEmulator.h"
#include "library_bench.h"
#include "library_host.h"

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
constexpr int kBatch = 500;

// The emulated mixer and the library's device connected to it, made once in main.
struct Rig
{
    Rig()
    {
        library_host::install();
        library_host::keepData (false);
        device = library_host::connect ("Miravel Deck II");
    }

    ~Rig()
    {
        if (device != nullptr)
            disConnectDevice (device);
    }

    deck::DeckEmulator deck;
    void* device = nullptr;
};
Rig* rig = nullptr;

// Sends the frames `count` times, in batches, and runs the message thread until the host has
// copied every message and the library has released them.
void stream (const std::vector<deck::Bytes>& frames, std::int64_t count)
{
    const auto start = library_host::receivedTotal();
    for (std::int64_t sent = 0; sent < count;)
    {
        const auto batch = std::min<std::int64_t> (kBatch, count - sent);
        for (std::int64_t i = 0; i < batch; ++i)
            for (const auto& frame : frames)
                rig->deck.sendRaw (frame);
        sent += batch;
        while (library_host::receivedTotal() - start < sent)
            juce::dispatchNextMessageOnSystemQueue (false);
    }
    while (juce::dispatchNextMessageOnSystemQueue (true))
        ;
}

std::vector<deck::Bytes> meterFrames()
{
    deck::Bytes levels;
    for (int i = 0; i < 10; ++i)
    {
        const auto bytes = deck::floatBytes (-6.f * static_cast<float> (i));
        levels.insert (levels.end(), bytes.begin(), bytes.end());
    }
    return deck::buildChunkFrames (deck::buildPayload (deck::kMeters, levels));
}

std::vector<deck::Bytes> presetFrames()
{
    const auto preset = deck::DeckState::defaultPreset();
    return deck::buildChunkFrames (deck::buildPayload (deck::kPresetBlock, deck::Bytes (preset.begin(), preset.end())));
}

void receiveFrames (benchmark::State& state, const std::vector<deck::Bytes>& frames)
{
    if (rig->device == nullptr)
    {
        state.SkipWithError ("no device");
        return;
    }
    for (auto _ : state)
        stream (frames, kBatch);
    state.SetItemsProcessed (state.iterations() * kBatch);
}

void BM_MeterNotice (benchmark::State& state)
{
    receiveFrames (state, meterFrames());
}
BENCHMARK (BM_MeterNotice)->Unit (benchmark::kMillisecond)->UseRealTime();

void BM_PresetBlock (benchmark::State& state)
{
    receiveFrames (state, presetFrames());
}
BENCHMARK (BM_PresetBlock)->Unit (benchmark::kMillisecond)->UseRealTime();

long residentKilobytes()
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::strtol (line.c_str() + 6, nullptr, 10);
    return -1;
}

// A million meter notices; the counters give the resident memory before and after.
void BM_MillionNotices (benchmark::State& state)
{
    const auto frames = meterFrames();
    stream (frames, 10'000); // warm up: every lazily made structure exists
    const auto before = residentKilobytes();
    for (auto _ : state)
        stream (frames, 1'000'000);
    const auto after = residentKilobytes();
    state.counters["rss_before_kB"] = static_cast<double> (before);
    state.counters["rss_after_kB"] = static_cast<double> (after);
    state.counters["growth_kB"] = static_cast<double> (after - before);
    state.SetItemsProcessed (1'000'000);
}
BENCHMARK (BM_MillionNotices)->Iterations (1)->Unit (benchmark::kSecond)->UseRealTime();
} // namespace

int main (int argc, char** argv)
{
    return bench_support::runLibraryBenchmarks (argc, argv, "receive_bench", [] (const std::function<void()>& run) {
        Rig connected;
        rig = &connected;
        run();
        rig = nullptr;
    });
}
