// The insert-effect panel on the console at uiScale 0.7 (no window, no device): a tab change until
// the new tab's editor is painted, and the console's update after one notice from the mixer.
#include "app_tree.h"
#include "pages/connect/connection_status_controller.h"
#include "resource/buttonState.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The application's tree with the console shown (as for a connection), at 1107 x 843.
struct Console
{
    Console()
    {
        auto& preset = runtime::ControllerContainer::instance().get<QZPresetModel>();
        preset.presetData.moduleFxId = { 1, 0, 1, 2, 0, 0 }; // Comp 2, OVERDRIVE, EQ 3: every knob and fader
        for (const auto* key : { "comp", "eq1", "hpf1", "inst", "eq2", "hpf2" })
            buttonStateMap.set (key, true);
        runtime::ControllerContainer::instance().get<ConnectionStatusController>().status = ConnectionStatus::connected;
        screen = &app.connectPage().consoleScreen();
        image = juce::Image (juce::Image::ARGB, panel().getWidth(), panel().getHeight(), true);
        paintPanel(); // the artwork's cache
    }

    ~Console() { isMicPage = true; }

    InsertEffect& panel() { return screen->insertEffect; }
    MyNotifier& notifier() { return *runtime::findModel<MyNotifier> (panel()); }

    void paintPanel()
    {
        juce::Graphics g (image);
        panel().paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }

    testing_support::MemoryPrefs preferences;
    testing_support::AppTree app { 0.7, preferences };
    ConsoleScreen* screen = nullptr;
    juce::Image image;
};

// Every tab in turn, across both pages: the page and tab set, the panel refreshed, then painted.
void tabChangeToEditorShown (benchmark::State& state)
{
    Console console;
    int tab = 0;
    for (auto _ : state)
    {
        tab = (tab + 1) % InsertEffect::tabCount;
        isMicPage = tab < 3;
        console.notifier().updateData (tab);
        console.panel().handleUpdateNowIfNeeded();
        console.paintPanel();
    }
}

// One notice that changes nothing the console shows: every section follows the models.
void consoleUpdateUnchanged (benchmark::State& state)
{
    Console console;
    for (auto _ : state)
        console.screen->update();
}

// One notice that moves a knob of the shown compressor.
void consoleUpdateOneKnob (benchmark::State& state)
{
    Console console;
    auto& params = runtime::ControllerContainer::instance().get<QZPresetModel>().presetData.fxParams;
    int i = 0;
    for (auto _ : state)
    {
        params[0] = -40.0 + (++i % 40);
        console.screen->update();
    }
}
} // namespace

BENCHMARK (tabChangeToEditorShown)->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (consoleUpdateUnchanged)->Unit (benchmark::kMicrosecond);
BENCHMARK (consoleUpdateOneKnob)->Unit (benchmark::kMicrosecond);
