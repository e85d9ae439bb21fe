/*
 * Joins the parameters of the shown compressor model to one row of knobs. showModel gives the row
 * its parameters, and showValues then supplies one number per knob, taken from the local slots or
 * from the preset. A knob change goes the other way, into both its slot and the preset. The model
 * tables and firstSlot must agree on the order and size of the models.
 */
#include "pages/insert_effect/comp_widget.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelPreset.h"
#include "resource/buttonState.h"
#include "utils/console_line.h"

namespace
{
using insert_effect_layout::Flow;

// The counts 2 and 4 fill the six slots exactly, and firstSlot returns the first count for the
// second model, so these change together.
constexpr std::array<EffectModel, 2> compModels { {
    { "Comp 1", "Squelmo", 2 },
    { "Comp 2", "Pressiva 4", 4 },
} };

const ModelEditor::Design compDesign {
    0, compModels, SwitchKey::comp, "comp",
    { 40, 0, 30, 566, { 566, 245 } },
    390, 140, 564, { 0, 49 }, DropMenuWidget::defaultTextLength,
};

constexpr std::array<KnobRow::Cells, 2> compCells { {
    { 110, 60, Flow::centred },
    { 20, 20, Flow::start },
} };
} // namespace

CompWidget::CompWidget (QZPresetModel& p, QZModuleManager& m) : ModelEditor (compDesign, p, m)
{
    row.onChanged = [this] (size_t knob, double v) {
        const auto* model = shownModel();
        if (model == nullptr)
            return;
        slots[firstSlot (model->position) + knob] = v;
        preset.setFxParaVal (compDesign.module, model->params[knob].algId, v);
        update();
    };
    addControl (row);
    presetEvents = GlobalEventBus::getInstance().event.on<QZPresetMessageEvent> ([this] (const QZPresetMessageEvent& e) {
        if (e.address != QZAddress::presetBlock || ! isConsoleShown())
            return;
        consoleLine (juce::CharPointer_UTF8 ("\xe8\xaf\xb7\xe6\xb1\x82\xe9\xa2\x84\xe8\xae\xbe\xe6\x95\xb0\xe6\x8d\xae\xe6\x88\x90\xe5\x8a\x9f" "hhh"));
        update();
    });
}

void CompWidget::fillDefaults()
{
    slots.fill (0.0);
    for (const auto& entry : offered().entries)
    {
        // The cap keeps a longer catalogue list inside its model's slots: a third value for "Comp
        // 1" would land in slot 2, which belongs to "Comp 2".
        const auto count = std::min (entry.params.size(), compModels[entry.position].parametersNeeded);
        for (size_t i = 0; i < count; ++i)
            slots[firstSlot (entry.position) + i] = controlDefault (entry.params[i]);
    }
}

void CompWidget::catalogueRead() { fillDefaults(); }

void CompWidget::modelChosen()
{
    buttonStateMap.set (SwitchKey::compDefault, true);
    // Refills the slots of both models, so knob edits made to the other one are dropped too.
    fillDefaults();
}

void CompWidget::showModel()
{
    const auto* entry = shownModel();
    std::vector<const Alg*> params;
    if (entry != nullptr)
        for (size_t i = 0; i < std::min (entry->params.size(), compModels[entry->position].parametersNeeded); ++i)
            params.push_back (&entry->params[i]);
    // Without a model the row gets no parameters, and position 0 merely serves as a valid index.
    row.setParameters (params, compCells[entry != nullptr ? entry->position : 0]);
}

void CompWidget::showValues()
{
    const auto* entry = shownModel();
    if (entry == nullptr)
        return;

    const bool showDefaults = buttonStateMap[SwitchKey::compDefault];
    std::vector<double> values;
    // Only the slots need the model's offset: knob 3 of "Comp 2" reads slot 2 + 3 = 5, but preset
    // parameter 3.
    for (size_t i = 0; i < row.knobCount(); ++i)
        values.push_back (showDefaults ? slots[firstSlot (entry->position) + i] : fxParam (i));
    row.setValues (values);
}

void CompWidget::layoutControls (juce::Rectangle<int> area) { row.setBounds (area); }
