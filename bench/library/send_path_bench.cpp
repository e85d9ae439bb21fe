// Send-path figures:
//  - frames built per second for 1-chunk and 6-chunk messages, with the time of a plain memcpy
//    of the same frame bytes measured in the same run (counter "vs_memcpy" = frame time / memcpy time);
//  - the send queue at its interval under a drag at pointer rates of 60 to 1000 Hz, with and
//    without the merging of a drag's waiting writes (timer steps driven by a simulated clock), and
//    the drain rate on the framework's real timer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include <juce_gui_basics/juce_gui_basics.h>

#include "QZMIDIDevice.h"
#include "message_loop.h"
#include "packet_protocol.h"
#include "scripted_device.h"

namespace
{
using Clock = std::chrono::steady_clock;
namespace packet = qz::packet;

std::vector<std::uint8_t> dataFor (std::int64_t chunks)
{
    std::vector<std::uint8_t> data (static_cast<std::size_t> (chunks) * packet::maxChunkPayload - packet::payloadHeadSize);
    std::iota (data.begin(), data.end(), std::uint8_t { 3 });
    return data;
}

// Payload, every chunk frame in the device's 512-byte buffer, and the MIDI message of each, as
// the send path builds them (compression off, the application's setting).
void BM_BuildFrames (benchmark::State& state)
{
    const auto data = dataFor (state.range (0));
    std::array<std::uint8_t, packet::chunkBufferSize> frame {};
    std::size_t frameBytes = 0;

    const auto buildStart = Clock::now();
    for (auto _ : state)
    {
        const auto payload = packet::makePayload (0x80010, data.data(), data.size(), false);
        frameBytes = 0;
        for (std::uint16_t offset = 0; offset < payload.size();)
        {
            const auto chunk = packet::writeChunkFrame (frame.data(), 18, payload.data(),
                                                        static_cast<std::uint16_t> (payload.size()), offset);
            auto message = juce::MidiMessage::createSysExMessage (frame.data(), static_cast<int> (chunk.frameLength));
            benchmark::DoNotOptimize (message.getRawData());
            frameBytes += static_cast<std::size_t> (message.getRawDataSize());
            offset = static_cast<std::uint16_t> (offset + chunk.payloadBytes);
        }
    }
    const std::chrono::duration<double> buildTime = Clock::now() - buildStart;

    // The same number of frame bytes, copied plainly, the same number of times.
    std::vector<std::uint8_t> source (frameBytes, 0x5A), destination (frameBytes);
    const auto start = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    {
        std::memcpy (destination.data(), source.data(), frameBytes);
        benchmark::DoNotOptimize (destination.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> memcpyTime = Clock::now() - start;

    state.SetItemsProcessed (state.iterations() * state.range (0));   // frames
    state.SetBytesProcessed (state.iterations() * static_cast<std::int64_t> (frameBytes));
    state.counters["memcpy_ns"] = memcpyTime.count() * 1e9 / static_cast<double> (state.iterations());
    state.counters["vs_memcpy"] = buildTime.count() / memcpyTime.count();
}
BENCHMARK (BM_BuildFrames)->Arg (1)->Arg (6)->Unit (benchmark::kNanosecond);

// A device on a virtual port that only counts what it is sent.
struct CountingMixer
{
    library_testing::VirtualPortsInUse virtualPorts;
    library_testing::ScriptedDevice mixer;
    QZMIDIDevice device { mixer.inputId(), mixer.outputId() };

    CountingMixer() { device.setCompress (false); }
    void write() { device.queueMessage (0x000B0010, value, sizeof (value), 18); }

    const std::uint8_t value[4] { 0x00, 0x00, 0xA0, 0xC1 };
};

// The value (the last four payload bytes) of a one-chunk frame: the eight nibbles before F7.
std::uint32_t frameValue (const library_testing::Bytes& frame)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        const auto at = frame.size() - 9 + 2 * i;
        value |= static_cast<std::uint32_t> ((frame[at] << 4) | frame[at + 1]) << (8 * i);
    }
    return value;
}

// A drag of two seconds on a simulated microsecond clock: a fader write with a new value at every
// pointer report (range(0) reports a second), a timer-0 step every interval; then the release.
// range(1) 1: the drag's writes merge while they wait (sendMidiDragMessage); 0: each one is queued
// (sendMidiMessage). Counters: the longest queue during the drag, the time from the release until
// the mixer has the drag's last value, and the writes the mixer got.
void BM_DragAtPointerRate (benchmark::State& state)
{
    const auto hz = state.range (0);
    const bool merge = state.range (1) != 0;
    std::size_t longest = 0, written = 0;
    double releaseToMixerMs = 0;
    for (auto _ : state)
    {
        CountingMixer rig;
        longest = 0;
        constexpr std::int64_t dragUs = 2'000'000, stepUs = QZMIDIDevice::sendQueueIntervalMs * 1000;
        std::uint32_t reports = 0;
        std::int64_t releasedAt = -1;
        for (std::int64_t us = 0;; ++us)
        {
            if (us < dragUs && us * hz / 1'000'000 >= reports)
            {
                const std::uint8_t value[4] { std::uint8_t (reports), std::uint8_t (reports >> 8), 0, 0 };
                if (merge)
                    rig.device.queueDragMessage (0x000B0010, value, sizeof (value), 18, 1, 0);
                else
                    rig.device.queueMessage (0x000B0010, value, sizeof (value), 18);
                rig.device.stopTimer (QZMIDIDevice::sendQueueTimer);   // the simulated clock drives the steps
                ++reports;
                if (us + 1'000'000 / hz >= dragUs)
                    releasedAt = us;
            }
            if (us % stepUs == 0)
            {
                rig.device.timerCallback (QZMIDIDevice::sendQueueTimer);
                if (releasedAt >= 0 && rig.mixer.receivedCount() > 0 && frameValue (rig.mixer.received().back()) == reports - 1)
                {
                    releaseToMixerMs = static_cast<double> (us - releasedAt) / 1000.0;
                    break;
                }
            }
            if (releasedAt < 0)
                longest = std::max (longest, rig.device.getQueueLength());
        }
        written = rig.mixer.receivedCount();
    }
    state.counters["interval_ms"] = QZMIDIDevice::sendQueueIntervalMs;
    state.counters["queue_longest"] = static_cast<double> (longest);
    state.counters["release_to_mixer_ms"] = releaseToMixerMs;
    state.counters["frames_written"] = static_cast<double> (written);
}
BENCHMARK (BM_DragAtPointerRate)
    ->ArgsProduct ({ { 60, 125, 500, 1000 }, { 1, 0 } })
    ->ArgNames ({ "hz", "merge" })
    ->Unit (benchmark::kMillisecond)
    ->Iterations (1);

// The drain rate of a full queue of one-chunk writes on the framework's real timer, for one second.
void BM_QueueDrainOnRealTimer (benchmark::State& state)
{
    double perSecond = 0;
    for (auto _ : state)
    {
        CountingMixer rig;
        for (int i = 0; i < 1000; ++i)
            rig.write();
        const auto start = Clock::now();
        testing_support::pumpFor (std::chrono::milliseconds (1000));
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        perSecond = static_cast<double> (rig.mixer.receivedCount()) / elapsed.count();
    }
    state.counters["interval_ms"] = QZMIDIDevice::sendQueueIntervalMs;
    state.counters["writes_per_s"] = perSecond;
    state.counters["nominal_per_s"] = 1000.0 / (2 * QZMIDIDevice::sendQueueIntervalMs);
}
BENCHMARK (BM_QueueDrainOnRealTimer)->Unit (benchmark::kMillisecond)->Iterations (1);
} // namespace

int main (int argc, char** argv)
{
    ::setenv ("XDG_DATA_HOME", MIRAVEL_BINARY_DIR "/bench-data-home", 1);
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
