// Latency of the device link, with the application's real message loop on the main thread and
// the benchmarks on a thread of their own:
//   NoticeToHandler: the emulated mixer sends a 40-byte meter notice; until the
//                    QZMessageNoticeEvent handler runs on the message thread.
//   SendToMixer:     QZDevice::sendMessage on the message thread; until the emulated mixer has
//                    the whole message.
//   DragReleaseToMixer: a two-second fader drag through the preset model at a pointer rate of
//                    60 to 1000 Hz; from the release until the mixer has the drag's last value.
//   WritesKeepMemoryFlat: a million writes through a device without a connection (the library
//                    refuses them at once, so only the device link's own records stay): the pending
//                    list's length and the growth of the process's resident memory after them.
// Reported as counters median_us and p99_us (the drag: release_to_mixer_ms and lag_reports_max,
// how many reports the mixer was behind at most during the drag). The application's console lines
// are discarded.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZDeviceManager.h"
#include "deck/DeckEmulator.h"
#include "model/QZModelPreset.h"
#include "qz_virtual_midi.h"

namespace
{
using Clock = std::chrono::steady_clock;

class SilentConsole : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

// Runs `fn` on the message thread and waits for its result.
template <typename Fn>
auto onMessageThread (Fn fn)
{
    std::packaged_task<decltype (fn())()> task (std::move (fn));
    auto result = task.get_future();
    juce::MessageManager::callAsync ([&task] { task(); });
    return result.get();
}

// One timestamp handed from the thread that observes an arrival to the waiting benchmark.
class Arrival
{
public:
    void mark()
    {
        const std::lock_guard guard (lock);
        at = Clock::now();
        arrived = true;
        wake.notify_one();
    }

    // The time of the arrival, or nothing when none came within five seconds.
    std::optional<Clock::time_point> wait()
    {
        std::unique_lock guard (lock);
        if (! wake.wait_for (guard, std::chrono::seconds (5), [this] { return arrived; }))
            return std::nullopt;
        arrived = false;
        return at;
    }

private:
    std::mutex lock;
    std::condition_variable wake;
    bool arrived = false;
    Clock::time_point at;
};

// The emulated mixer plugged in and the application connected to it.
struct Link
{
    Link()
    {
        onMessageThread ([] { QZDeviceManager::getInstance().startScanTimer (std::chrono::milliseconds (20)); return 0; });
        while ((device = onMessageThread ([] { return QZDeviceManager::getInstance().getCurrentDevice(); })) == nullptr)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        onMessageThread ([this] { device->setDeviceCompress(); return 0; });
    }

    ~Link()
    {
        deck.unplug();
        while (onMessageThread ([] { return QZDeviceManager::getInstance().getCurrentDevice(); }) != nullptr)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    deck::DeckEmulator deck;
    std::shared_ptr<QZDevice> device;
};

void report (benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty())
        return;
    std::sort (micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min (micros.size() - 1, micros.size() * 99 / 100)];
}

double microsBetween (Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro> (to - from).count();
}

void NoticeToHandler (benchmark::State& state)
{
    Link link;
    Arrival handled;
    auto subscription = onMessageThread ([&handled] {
        return GlobalEventBus::getInstance().event.on<QZMessageNoticeEvent> ([&handled] (const QZMessageNoticeEvent& notice) {
            if (notice.address == 0xb0011 && notice.data.size() == 40)
                handled.mark();
        });
    });

    const std::array<float, 10> levels { -60.f, -12.5f, 0.f, -3.f, -100.f, -1.f, -20.f, -30.f, -6.f, -0.5f };
    std::vector<double> micros;
    micros.reserve (static_cast<size_t> (state.max_iterations));
    for (auto _ : state)
    {
        const auto sent = Clock::now();
        if (! link.deck.sendMeters (levels))
        {
            state.SkipWithError ("the mixer could not send");
            break;
        }
        const auto arrived = handled.wait();
        if (! arrived)
        {
            state.SkipWithError ("no notice arrived");
            break;
        }
        micros.push_back (microsBetween (sent, *arrived));
    }
    report (state, micros);
    onMessageThread ([&subscription] { subscription.reset(); return 0; });
}

void SendToMixer (benchmark::State& state)
{
    Link link;
    link.deck.setCompression (false);
    Arrival received;
    link.deck.setReceiveListener ([&received] (const deck::ReceivedMessage&) { received.mark(); });

    const QZPayload fader { { "value", QZMapDataEle (4, "float", QZNumber (-12.0)) } };
    std::vector<double> micros;
    micros.reserve (static_cast<size_t> (state.max_iterations));
    for (auto _ : state)
    {
        const auto sent = onMessageThread ([&] {
            const auto at = Clock::now();
            link.device->sendMessage (0xb0010, fader);
            return at;
        });
        const auto arrived = received.wait();
        if (! arrived)
        {
            state.SkipWithError ("the mixer received nothing");
            break;
        }
        micros.push_back (microsBetween (sent, *arrived));
    }
    link.deck.setReceiveListener ({});
    report (state, micros);
}

void DragReleaseToMixer (benchmark::State& state)
{
    const auto hz = static_cast<int> (state.range (0));
    Link link;
    link.deck.setCompression (false);
    auto preset = onMessageThread ([] { return std::make_shared<QZPresetModel>(); });

    // The values are the reports' numbers, so that the mixer's last one says how far it is.
    std::atomic<int> lastArrived { -1 }, finalValue { -1 };
    Arrival finalArrived;
    link.deck.setReceiveListener ([&] (const deck::ReceivedMessage& m) {
        if (m.command != 0x10b0010 || m.data.size() != 4)
            return;
        float v = 0;
        std::memcpy (&v, m.data.data(), 4);
        lastArrived = static_cast<int> (v);
        if (lastArrived == finalValue)
            finalArrived.mark();
    });

    std::vector<double> millis;
    int base = 0, lagMax = 0;
    for (auto _ : state)
    {
        const auto drag = onMessageThread ([] { return DragId::next(); });
        const int reports = 2 * hz;
        finalValue = base + reports - 1;
        std::atomic<Clock::rep> releasedAt { 0 };
        const auto start = Clock::now();
        for (int i = 0; i < reports; ++i)
        {
            std::this_thread::sleep_until (start + std::chrono::microseconds (1'000'000LL * i / hz));
            juce::MessageManager::callAsync ([&preset, &releasedAt, drag, v = base + i, last = i == reports - 1] {
                preset->setPresetData (0xb0010, 1, static_cast<double> (v), drag);
                if (last)
                    releasedAt = Clock::now().time_since_epoch().count();
            });
            lagMax = std::max (lagMax, base + i - std::max (lastArrived.load(), base - 1));
        }
        const auto arrived = finalArrived.wait();
        if (! arrived)
        {
            state.SkipWithError ("the drag's last value never arrived");
            break;
        }
        millis.push_back (std::chrono::duration<double, std::milli> (*arrived - Clock::time_point (Clock::duration (releasedAt.load()))).count());
        base += reports;
    }
    link.deck.setReceiveListener ({});
    onMessageThread ([&preset] { preset.reset(); return 0; });
    if (millis.empty())
        return;
    std::sort (millis.begin(), millis.end());
    state.counters["release_to_mixer_ms"] = millis[millis.size() / 2];
    state.counters["lag_reports_max"] = lagMax;
}

// Resident memory of the process in KiB.
double residentKiB()
{
    long pages = 0, resident = 0;
    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (statm);
    }
    return static_cast<double> (resident) * static_cast<double> (sysconf (_SC_PAGESIZE)) / 1024.0;
}

void WritesKeepMemoryFlat (benchmark::State& state)
{
    const QZPayload fader { { "value", QZMapDataEle (4, "float", QZNumber (-12.0)) } };
    for (auto _ : state)
    {
        const auto [records, growth] = onMessageThread ([&] {
            QZDevice device;
            for (int i = 0; i < 1000; ++i) // the binding and the log are set up before the measure
                device.sendMessage (0xb0010, fader);
            const auto before = residentKiB();
            for (int i = 0; i < 1'000'000; ++i)
                device.sendMessage (0xb0010, fader);
            return std::pair { device.getPendingMessages().size(), residentKiB() - before };
        });
        state.counters["pending_records"] = static_cast<double> (records);
        state.counters["rss_growth_kib"] = growth;
    }
}

BENCHMARK (NoticeToHandler)->Iterations (10000)->Unit (benchmark::kMicrosecond);
BENCHMARK (SendToMixer)->Iterations (2000)->Unit (benchmark::kMicrosecond);
BENCHMARK (DragReleaseToMixer)->Arg (60)->Arg (125)->Arg (500)->Arg (1000)->Iterations (3)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (WritesKeepMemoryFlat)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    SilentConsole console;
    juce::Logger::setCurrentLogger (&console);
    qzvmUseVirtualPorts (1);

    benchmark::Initialize (&argc, argv);
    std::thread runner ([] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });
    juce::MessageManager::getInstance()->runDispatchLoop();
    runner.join();
    juce::Logger::setCurrentLogger (nullptr);
    return 0;
}
