#pragma once

// The MIC 1 compressor editor (tab 0, effect module 0): "Comp 1" (the parameters of "Squelmo") and
// "Comp 2" (those of "Pressiva 4"), one knob per parameter.
//
// Its local default list (six slots: Squelmo's two parameters, then Pressiva 4's four) lives as long
// as the console: it is filled from the catalogue when the catalogue is first there, when the
// console shows for a new connection and at every model choice; a knob change writes its slot.
// While "compDefault" is set (from a model choice until the next preset block) the knobs show the
// list, else the preset's values. A preset block makes the shown editor follow it at once.
// Message thread only.

#include <array>

#include "pages/insert_effect/knob_row.h"
#include "pages/insert_effect/model_editor.h"
#include "runtime/event_bus.h"

class CompWidget : public ModelEditor
{
public:
    static constexpr size_t slotCount = 6;

    CompWidget (QZPresetModel& preset, QZModuleManager& modules);

    const std::array<double, slotCount>& defaultValue() const noexcept { return slots; }
    KnobRow& knobs() noexcept { return row; }

private:
    void catalogueRead() override;
    void showModel() override;
    void showValues() override;
    void layoutControls (juce::Rectangle<int> area) override;
    void modelChosen() override;

    void fillDefaults();
    // The first slot of the model at this position (0 or 2).
    static size_t firstSlot (size_t position) noexcept { return position == 0 ? 0 : 2; }

    std::array<double, slotCount> slots {};
    KnobRow row { "comp.knob" };
    runtime::EventBus::Subscription presetEvents;
};
