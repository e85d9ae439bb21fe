// The device library's side of a boot transfer: how fast a description's data file is read and
// cut into packs, and the CPU time of one block's way through a device (its six chunk steps
// written to a virtual port, and the reassembly of the device's acknowledgement). A real transfer
// is paced by its 33 ms steps; this is what each step costs the message thread.
#include <benchmark/benchmark.h>

#include "QZMIDIDevice.h"
#include "boot_files.h"
#include "boot_folder.h"
#include "byte_lists.h"
#include "library_bench.h"
#include "qz_virtual_midi.h"

namespace
{
using library_testing::BootFolder;
using testing_support::Bytes;

constexpr std::size_t kBlocks = 256;   // a 256 KiB data file

Bytes dataFile()
{
    Bytes bytes (kBlocks * QZBootBlock::dataSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t> (i * 7 + (i >> 10));
    return bytes;
}

void BM_ReadAndCutADataFile (benchmark::State& state)
{
    BootFolder folder;
    folder.write ("boot.bin", dataFile());
    const auto description = folder.describe (BootFolder::packs ({ "boot.bin" }));
    for (auto _ : state)
    {
        auto packs = qz::boot::loadBootPacks (description, false);
        benchmark::DoNotOptimize (packs);
    }
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * kBlocks * QZBootBlock::dataSize));
}
BENCHMARK (BM_ReadAndCutADataFile)->Unit (benchmark::kMillisecond);

// The mixer's side: it notes where each message the library writes ends, so that the driver can
// acknowledge it. Called on the writing thread.
struct Mixer
{
    static void fromHost (void* context, const std::uint8_t* frame, std::int32_t length)
    {
        auto& self = *static_cast<Mixer*> (context);
        const std::size_t total = frame[9] | (frame[10] << 7), offset = frame[11] | (frame[12] << 7);
        if (offset == 0)
            self.command = static_cast<std::uint32_t> ((frame[19] << 4) | frame[20]);   // the command's low byte
        self.messageEnded = offset + static_cast<std::size_t> (length - 14) / 2 >= total;
    }

    std::uint32_t command = 0;
    bool messageEnded = false;
};

void BM_BlocksThroughADevice (benchmark::State& state)
{
    qzvmUseVirtualPorts (1);
    Mixer mixer;
    const auto id = qzvmAddDevice ("Miravel Deck II", &Mixer::fromHost, &mixer);
    QZMIDIDevice device ("virtual-in-" + juce::String (id), "virtual-out-" + juce::String (id));
    device.setName ("97");

    BootFolder folder;
    folder.write ("boot.bin", dataFile());
    const auto description = folder.describe (BootFolder::packs ({ "boot.bin" }));

    std::array<std::vector<Bytes>, 3> acknowledgements;   // after a header, an end and a block
    for (std::uint32_t code = 10; code <= 12; ++code)
        acknowledgements[code - 10] = testing_support::chunks (0x5000000 | code, testing_support::join ({ Bytes (8, 0), { static_cast<std::uint8_t> (code), 0, 1, 0 } }), 0x12);

    for (auto _ : state)
    {
        state.PauseTiming();
        device.startBootTransfer (description);
        device.stopTimer (QZMIDIDevice::bootTimer);
        state.ResumeTiming();
        while (device.getMode() == QZMIDIDevice::bootMode)
        {
            device.timerCallback (QZMIDIDevice::bootTimer);
            if (! mixer.messageEnded)
                continue;
            mixer.messageEnded = false;
            for (const auto& frame : acknowledgements[(mixer.command & 0xFF) - 10])
                device.receiveBytes (device.getInputId(), frame.data(), frame.size());
        }
    }
    state.SetItemsProcessed (static_cast<std::int64_t> (state.iterations() * kBlocks));
    device.stopDevice();
    qzvmRemoveDevice (id);
    qzvmUseVirtualPorts (0);
}
BENCHMARK (BM_BlocksThroughADevice)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace

int main (int argc, char** argv)
{
    return bench_support::runLibraryBenchmarks (argc, argv, "boot_bench");
}
