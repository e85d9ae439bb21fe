// Packets per second of a whole firmware update of a 1 MiB image, through the C interface and the
// virtual ports, against the emulated mixer's updater, which answers every message at once; and
// the CPU time of this process per packet (the library, the ports and the emulator together).
#include <benchmark/benchmark.h>

#include <ctime>
#include <juce_gui_basics/juce_gui_basics.h>

#include "QZUSBTools.h"
#include "deck/DeckEmulator.h"
#include "firmware_files.h"
#include "library_bench.h"
#include "library_host.h"

namespace juce
{
// JUCE defines this function but leaves it out of its public headers, hence the declaration here.
// With false it waits for a message instead of returning at once.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
constexpr std::uint16_t kPacketSize = 64;
constexpr std::size_t kImageBytes = 1024 * 1024;

// Counts the CPU time of all threads in the process, so only the difference between two calls is
// of use.
double processCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_nsec) * 1e-9;
}

void BM_OneMebibyteImage (benchmark::State& state)
{
    library_host::install();
    deck::DeckEmulator::Options options;
    options.mode = deck::DeckMode::updater;
    deck::DeckEmulator mixer { options };
    deck::UpdaterKnobs knobs;
    knobs.packetSize = kPacketSize;
    mixer.setUpdaterKnobs (knobs);
    auto* device = library_host::connect ("Miravel Deck II");
    if (device == nullptr)
    {
        state.SkipWithError ("no device");
        return;
    }
    deviceProcessCallback (device, reinterpret_cast<void*> (&library_host::onProgress));

    firmware_testing::Bytes image (kImageBytes);
    // The factor 31 is odd, so the bytes run through all 256 values before repeating, and the four
    // 64-byte packets in that span differ. Byte 9, for example, is 279 - 256 = 23.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t> (i * 31);
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("firmware", ".bin");
    const auto bytes = firmware_testing::makeFile ({ { 0, image } });
    file.replaceWithData (bytes.data(), bytes.size());

    // Rounds up so that a partly filled last packet would count too; here 1048576 / 64 gives
    // exactly 16384.
    const auto packets = static_cast<std::int64_t> ((kImageBytes + kPacketSize - 1) / kPacketSize);
    double cpu = 0;
    for (auto _ : state)
    {
        // Must come before the start: the final message of the previous iteration would otherwise
        // end the wait below at once.
        library_host::progressMessages().clear();
        const auto cpuBefore = processCpuSeconds();
        if (deviceStartUpdate (device, file.getFullPathName().toRawUTF8()) != 0)
        {
            state.SkipWithError ("not started");
            break;
        }
        const auto& progress = library_host::progressMessages();
        // A last message with `a` equal to 1 means the update is still running; any other value
        // ends the wait, and only 0 counts as success. Messages are dispatched here because the
        // benchmark occupies this thread itself.
        while (progress.empty() || progress.back().a == 1)
            juce::dispatchNextMessageOnSystemQueue (false);
        cpu += processCpuSeconds() - cpuBefore;
        if (progress.back().a != 0)
        {
            state.SkipWithError ("update failed");
            break;
        }
    }
    state.SetItemsProcessed (state.iterations() * packets);
    state.counters["cpu_us_per_packet"] = cpu * 1e6 / static_cast<double> (state.iterations() * packets);
    disConnectDevice (device);
    file.deleteFile();
}
// Wall time is the base for the packet rate, since CPU time would leave out the waits between
// messages.
BENCHMARK (BM_OneMebibyteImage)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);
} // namespace

int main (int argc, char** argv)
{
    return bench_support::runLibraryBenchmarks (argc, argv, "firmware_bench");
}
