#pragma once

#include "pages/connect/console/console_section.h"
#include "pages/reverb/reverb_models.h"
#include "runtime/event_bus.h"
#include "widgets/cover.h"
#include "widgets/dropmenu.h"
#include "widgets/effect_knob.h"

#include <optional>
#include <vector>

class QZPresetModel;
class QZGlobalModel;

// The reverb panel: a drop-down of module 4's first three models, the knob of the selected
// model's parameter 1, and a cover over everything while the mixer's reverb switch ("reverb") is
// off (an open list closes then). Choosing a model (also the one already selected) sets "revDefault", refills the local
// list of defaults and sends the choice (0x60010 element 4) and then the model's two defaults as
// effect parameters of module 4. While "revDefault" is on the knob shows and writes the local
// default of the selected model; otherwise it shows the stored parameter fxParams[66]. A
// catalogue that gives nothing for the selected model draws no knob.
//
// IDs: "reverb.menu" (its open entries "reverb.menu.item.<n>"), "reverb.knob" (its box
// "reverb.knob.value"). Needs QZPresetModel and QZGlobalModel in the state container; reads
// QZModuleManager when it updates. Message thread only: the bus handler runs there and does
// nothing while the console is hidden.
class Reverb : public ConsoleSection
{
public:
    static constexpr size_t storedParameter = 4 * 16 + 2; // fxParams of module 4, location 2

    Reverb();

    void update() override;
    void consoleShown() override;

    DropMenuWidget& menu() noexcept { return dropMenu; }
    Knob& knob() noexcept { return parameterKnob; }
    const Cover& cover() const noexcept { return offCover; }
    const reverb_models::Defaults& localDefaults() const noexcept { return defaults; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // The catalogue's models, read once the catalogue is there; true when they are.
    bool readCatalogue();
    void fillDefaults();
    void chosen (int fxid);
    void knobReported (double value);
    void onPreset (uint32_t address);
    std::optional<size_t> selectedModel() const;
    void showKnob();

    QZPresetModel& presetModel;
    QZGlobalModel& globalModel;
    std::optional<std::vector<reverb_models::Model>> models;
    reverb_models::Defaults defaults;
    bool defaultsFilled = false;

    DropMenuWidget dropMenu;
    Knob parameterKnob;
    std::optional<size_t> knobModel; // the model whose parameter the knob shows
    Cover offCover { juce::Colour (Cover::dark), 4.0f, Cover::Border::panel };
    runtime::EventBus::Subscription subscription;
};
