// The insert-effect panel on the console at uiScale 0.7 (no window, no device): a tab change until
// the new tab's editor is painted, and the console's update after one notice from the mixer.
#include "main/globals.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "pages/connect/console_screen.h"
#include "resource/buttonState.h"
#include "runtime/controller_container.h"
#include "runtime/model_provider.h"
#include "style/ui_scale.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
// The models, the tab model and the console, laid out at 1107 x 843 and shown.
struct Console
{
    Console()
    {
        previousScale = uiScale;
        uiScale = 0.7;
        auto& container = runtime::ControllerContainer::instance();
        container.put (std::make_unique<QZPresetModel>());
        container.put (std::make_unique<QZGlobalModel>());
        auto& modules = container.put (std::make_unique<QZModuleManager> (container));
        while (! modules.loadEnded())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        models.provide<MyNotifier> ([] { return std::make_unique<MyNotifier>(); });
        screen = std::make_unique<ConsoleScreen>();
        models.setChild (screen.get());
        models.setBounds (0, 0, 1107, 843);
        screen->setVisible (true);
        auto& preset = container.get<QZPresetModel>();
        preset.presetData.moduleFxId = { 1, 0, 1, 2, 0, 0 }; // Comp 2, OVERDRIVE, EQ 3: every knob and fader
        for (const auto* key : { "comp", "eq1", "hpf1", "inst", "eq2", "hpf2" })
            buttonStateMap.set (key, true);
        screen->consoleShown();
        screen->update();
        image = juce::Image (juce::Image::ARGB, panel().getWidth(), panel().getHeight(), true);
        paintPanel(); // the artwork's cache
    }

    ~Console()
    {
        models.setChild (nullptr);
        screen = nullptr;
        runtime::ControllerContainer::instance().closeAll();
        uiScale = previousScale;
    }

    InsertEffect& panel() { return screen->insertEffect; }
    MyNotifier& notifier() { return *runtime::findModel<MyNotifier> (panel()); }

    void paintPanel()
    {
        juce::Graphics g (image);
        panel().paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }

    double previousScale;
    runtime::ModelProvider models;
    std::unique_ptr<ConsoleScreen> screen;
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
    isMicPage = true;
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
