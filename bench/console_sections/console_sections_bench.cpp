// The connected console at uiScale 0.7 (1107 x 843) with every section built by now: the paint
// time of the whole console into an image, and one meters notice at a time as a 30 Hz stream
// brings them: the time from the notice to the last section's handler plus the repaint of what
// it invalidated (the wait of the message loop between them left out), and the share of the console it invalidated (only the meters should be).
#include "EventBus/global_event_bus.h"
#include "message_loop.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "pages/connect/connect_page.h"
#include "repaint_recorder.h"
#include "runtime/controller_container.h"
#include "style/ui_scale.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstring>
#include <optional>

namespace
{
// The models (the catalogue loaded) and the connect screen showing the console at 0.7.
struct Console
{
    Console() : previous (uiScale)
    {
        uiScale = 0.7;
        auto& container = runtime::ControllerContainer::instance();
        auto& preset = container.put (std::make_unique<QZPresetModel>());
        container.put (std::make_unique<QZGlobalModel>());
        auto& modules = container.put (std::make_unique<QZModuleManager> (container));
        testing_support::pumpUntil ([&] { return modules.loadEnded(); });
        preset.presetData.moduleFxId[4] = 1; // the reverb shows its knob
        page.emplace();
        page->setBounds (0, 0, 1107, 843);
        container.get<ConnectionStatusController>().status = ConnectionStatus::connected;
        page->relayout();
        page->consoleScreen().update();
    }

    ~Console()
    {
        page.reset();
        runtime::ControllerContainer::instance().closeAll();
        uiScale = previous;
    }

    ConsoleScreen& console() { return page->consoleScreen(); }

    double previous;
    std::optional<ConnectPage> page;
};

void consolePaint (benchmark::State& state)
{
    Console c;
    auto& console = c.console();
    juce::Image image (juce::Image::ARGB, console.getWidth(), console.getHeight(), true);
    {
        juce::Graphics warm (image); // the artwork's caches
        console.paintEntireComponent (warm, false);
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        console.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

std::vector<uint8_t> meterNotice (int i)
{
    std::vector<uint8_t> data (40);
    for (int k = 0; k < 10; ++k)
    {
        const float level = -3.0f - (float) ((i * 7 + k * 11) % 55);
        std::memcpy (data.data() + 4 * k, &level, 4);
    }
    return data;
}

void meterNoticeAt30Hz (benchmark::State& state)
{
    Console c;
    auto& console = c.console();
    juce::Image image (juce::Image::ARGB, console.getWidth(), console.getHeight(), true);
    {
        juce::Graphics warm (image);
        console.paintEntireComponent (warm, false);
    }
    auto& bus = GlobalEventBus::getInstance().event;
    // Subscribed after the sections, so it hears each meters event after all of them.
    bool handled = false;
    auto handledAt = std::chrono::steady_clock::now();
    auto last = bus.on<QZGlobalMessageEvent> ([&] (const QZGlobalMessageEvent& e) {
        if (e.address != 0xb0011)
            return;
        handled = true;
        handledAt = std::chrono::steady_clock::now();
    });

    const auto consoleArea = (double) console.getWidth() * console.getHeight();
    double repainted = 0;
    int i = 0;
    for (auto _ : state)
    {
        juce::RectangleList<int> dirty;
        const auto started = std::chrono::steady_clock::now();
        {
            testing_support::RepaintRecorder recorder (console);
            handled = false;
            bus.fire (QZMessageNoticeEvent { 0xb0011, meterNotice (i++) });
            testing_support::pumpUntil ([&] { return handled; });
            dirty = recorder.areas();
        }
        // The loop's wait between the handler and here is not the console's time.
        const auto paintStarted = std::chrono::steady_clock::now();
        {
            juce::Graphics g (image);
            g.reduceClipRegion (dirty);
            console.paintEntireComponent (g, false);
        }
        const auto ended = std::chrono::steady_clock::now();
        state.SetIterationTime (std::chrono::duration<double> ((handledAt - started) + (ended - paintStarted)).count());
        double area = 0;
        for (const auto& r : dirty)
            area += (double) r.getWidth() * r.getHeight();
        repainted += area / consoleArea;
    }
    state.counters["repainted_percent_of_console"] = state.iterations() > 0 ? repainted / (double) state.iterations() * 100.0 : 0.0;
}
} // namespace

BENCHMARK (consolePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (meterNoticeAt30Hz)->UseManualTime()->Unit (benchmark::kMicrosecond);
