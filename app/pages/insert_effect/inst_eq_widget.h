#pragma once

// The LINE/INST 2 instrument EQ editor (tab 4, effect module 3): "EQ 1" ("Guitar EQ 1"), "EQ 2"
// ("Guitar EQ 2") and "EQ 3" ("Bass EQ 2"), each six EQ faders between the scale images with the
// parameter names under them. Fader k shows fxParams[48 + k] and writes to parameter k's algId; a
// model with fewer than six parameters shows the drop-down alone. Message thread only.

#include <array>
#include <memory>

#include "pages/insert_effect/model_editor.h"
#include "pages/insert_effect/shown_value.h"
#include "widgets/eq_slider.h"

class InstEqWidget : public ModelEditor
{
public:
    static constexpr size_t bands = 6;

    InstEqWidget (QZPresetModel& preset, QZModuleManager& modules);

    EqSlider& fader (size_t k) { return *faders[k]; }

    void paint (juce::Graphics& g) override;

private:
    struct ViewLayout
    {
        std::array<juce::Rectangle<float>, bands> faders;
        std::array<juce::Rectangle<float>, bands + 1> scales;
        std::array<juce::Rectangle<float>, bands> names;
    };

    void showModel() override;
    void showValues() override;
    bool hasView() const noexcept;
    void layoutControls (juce::Rectangle<int> area) override;
    ViewLayout viewLayout() const;

    std::array<std::unique_ptr<EqSlider>, bands> faders;
    std::array<ShownValue, bands> shown;
    juce::Rectangle<int> controlsArea;
};
