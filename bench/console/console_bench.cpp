// The whole console connected to the emulated mixer, in a window whose peer records what is asked
// to repaint: the mixer streams meter notices at 30 Hz with levels that change at every notice,
// and the window makes a frame of exactly the areas asked for at each refresh of a 60 Hz display.
// Counters:
//   repaint_px      pixels repainted per meter notice, its frames included (the moving parts of
//                   the meters, and nothing else, should be)
//   repaint_share   that area as a share of the window
//   paint_us        time to paint one frame that painted anything
//   frames_per_s    such frames a second (the bars move all the time)
//   cpu_percent     the process's user + system time over the wall time of the stream (every
//                   thread: the MIDI input, the mixer's, the message thread)
// The window is the design size at uiScale 0.7 (1107 x 843). ConsolePaint: the time to paint the
// whole console (every section built by now) as one full frame. ConsoleFollowsAnAction: the time
// the console takes to follow one action of the user when nothing changed.
#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZDeviceManager.h"
#include "app_tree.h"
#include "deck/DeckEmulator.h"
#include "message_loop.h"
#include "qz_virtual_midi.h"
#include "recording_window.h"

namespace
{
using namespace std::chrono_literals;

class SilentConsole : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_usec) / 1e6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

// The application's tree on a connected emulated mixer, in the recording window.
struct ConnectedConsole
{
    ConnectedConsole()
    {
        window = std::make_unique<testing_support::RecordingWindow> (app.root());
        QZDeviceManager::getInstance().startScanTimer (50ms);
        connected = testing_support::pumpUntil ([this] { return app.connectPage().status() == ConnectionStatus::connected; }, 10s);
        testing_support::pumpFor (300ms);
        window->paintFrame();
    }

    ~ConnectedConsole()
    {
        deck = nullptr;
        testing_support::pumpUntil ([] { return QZDeviceManager::getInstance().getCurrentDevice() == nullptr; });
        window = nullptr;
    }

    testing_support::MemoryPrefs preferences;
    testing_support::AppTree app { 0.7, preferences };
    std::unique_ptr<deck::DeckEmulator> deck = std::make_unique<deck::DeckEmulator>();
    std::unique_ptr<testing_support::RecordingWindow> window;
    bool connected = false;
};

void runStream (benchmark::State& state)
{
    ConnectedConsole console;
    if (! console.connected)
    {
        state.SkipWithError ("the console did not connect");
        return;
    }
    int noticesSeen = 0;
    auto counted = GlobalEventBus::getInstance().event.on<QZGlobalMessageEvent> ([&] (const QZGlobalMessageEvent& e) {
        if (e.address == 0xb0011)
            ++noticesSeen;
    });

    std::int64_t repainted = 0;
    double paintSeconds = 0;
    int notices = 0, frames = 0;
    const auto cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    auto nextNotice = wallBefore, nextFrame = wallBefore;
    for (auto _ : state)
    {
        nextNotice += 33ms;
        const std::array<float, 10> levels { -60.f + notices % 60, -30.f + notices % 7, -6.f, -12.f - notices % 5, -1.f,
                                             -20.f + notices % 9, -45.f, -3.f - notices % 3, -9.f, -0.5f };
        const auto before = noticesSeen;
        console.deck->sendMeters (levels);
        testing_support::pumpUntil ([&] { return noticesSeen > before; }, 1s);
        ++notices;
        // The rest of the 33 ms as the program spends it, with a frame at each refresh of a 60 Hz display.
        for (; nextFrame < nextNotice; nextFrame += 16667us)
        {
            testing_support::pumpUntil ([&] { return std::chrono::steady_clock::now() >= nextFrame; }, 20ms);
            const auto paintStart = std::chrono::steady_clock::now();
            const auto area = console.window->paintFrame();
            if (area > 0)
            {
                repainted += area;
                paintSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - paintStart).count();
                ++frames;
            }
        }
    }
    const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallBefore).count();
    const auto windowArea = static_cast<double> (console.app.root().getWidth()) * console.app.root().getHeight();
    state.counters["repaint_px"] = notices > 0 ? static_cast<double> (repainted) / notices : 0.0;
    state.counters["repaint_share"] = notices > 0 ? static_cast<double> (repainted) / notices / windowArea : 0.0;
    state.counters["paint_us"] = frames > 0 ? paintSeconds / frames * 1e6 : 0.0;
    state.counters["frames_per_s"] = wall > 0 ? frames / wall : 0.0;
    state.counters["cpu_percent"] = wall > 0 ? (processCpuSeconds() - cpuBefore) / wall * 100.0 : 0.0;
}

// The whole console as one full frame, every section built and showing the mixer's state.
void paintConsole (benchmark::State& state)
{
    ConnectedConsole console;
    if (! console.connected)
    {
        state.SkipWithError ("the console did not connect");
        return;
    }
    auto& screen = console.app.connectPage().consoleScreen();
    juce::Image image (juce::Image::ARGB, screen.getWidth(), screen.getHeight(), true);
    {
        juce::Graphics warm (image); // the artwork's caches
        screen.paintEntireComponent (warm, false);
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        screen.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

// What the console does after each action of the user on it (also each move of a drag): it
// follows the models as after a message from the mixer. Nothing changed here, so nothing repaints:
// the cost of the comparisons alone.
void followAction (benchmark::State& state)
{
    ConnectedConsole console;
    if (! console.connected)
    {
        state.SkipWithError ("the console did not connect");
        return;
    }
    auto& screen = console.app.connectPage().consoleScreen();
    for (auto _ : state)
        screen.actionRan();
}

// Runs a benchmark of the connected console with the console lines silenced.
void onVirtualPorts (benchmark::State& state, void (*run) (benchmark::State&))
{
    SilentConsole lines;
    juce::Logger::setCurrentLogger (&lines);
    qzvmUseVirtualPorts (1);
    run (state);
    juce::Logger::setCurrentLogger (nullptr);
}

void MeterStreamOnConsole (benchmark::State& state) { onVirtualPorts (state, runStream); }
void ConsolePaint (benchmark::State& state) { onVirtualPorts (state, paintConsole); }
void ConsoleFollowsAnAction (benchmark::State& state) { onVirtualPorts (state, followAction); }
} // namespace

BENCHMARK (MeterStreamOnConsole)->Iterations (150)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (ConsolePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (ConsoleFollowsAnAction)->Unit (benchmark::kMicrosecond);
