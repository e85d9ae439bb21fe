/*
 * Shows the selected amplifier model as a row of knobs, with two lamps in place of one parameter
 * on the model that has the switch. The base class calls showModel when the model changes, then
 * layoutControls, and showValues at every update. knobPositions, rebuilt by showModel, ties the
 * row to the parameters: values are read by position and written back by the algId found at that
 * position.
 */
#include "pages/insert_effect/inst_widget.h"

#include <algorithm>
#include <cmath>

#include "model/QZModelPreset.h"
#include "resource/buttonState.h"

namespace
{
using insert_effect_layout::Flow;

// The order matters: the code compares an entry's position with 0 for CLEAN's spacing and with
// overdrive (1) for the switch.
constexpr std::array<EffectModel, 6> instModels { {
    { "CLEAN", "Amberline", 0 },
    { "OVERDRIVE", "KARST 50", InstWidget::switchPosition + 1 },
    { "DISTORTION", "Vantor 100 Crunch", 0 },
    { "HI-GAIN", "Drover B+", 0 },
    { "ACOUSTIC", "Acoustic Preamp 1", 0 },
    { "BASS", "Citrelle Bass", 0 },
} };

// The base class keeps a reference to this, so it has to outlive every widget built on it.
const ModelEditor::Design instDesign {
    2, instModels, SwitchKey::inst, "inst",
    { 0, 12, 30, 640, { 640, 245 } },
    245, 210, 564, { 0, 38 }, 260,
};

constexpr KnobRow::Cells cleanCells { 32, 40, Flow::spread };
constexpr KnobRow::Cells ampCells { 5, 0, Flow::spread };
// The switch's column (as wide as its name and rows need): the space before it, its height, the
// space under its name, the name's height.
constexpr float switchLead = 10, switchHeight = 165, nameGap = 5, nameHeight = 24, lampRowHeight = 52;
} // namespace

InstWidget::InstWidget (QZPresetModel& p, QZModuleManager& m) : ModelEditor (instDesign, p, m)
{
    // A knob's number is not its parameter position. With the switch shown, the positions are 0 to
    // 4 and then 6, so knob 5 writes parameter 6.
    row.onChanged = [this] (size_t knob, double v) {
        if (shownModel() != nullptr && knob < knobPositions.size())
            preset.setFxParaVal (instDesign.module, shownModel()->params[knobPositions[knob]].algId, v);
    };
    coolRow.tapTarget().setComponentID ("inst.cool");
    hotRow.tapTarget().setComponentID ("inst.hot");
    coolRow.onTap = [this] { setVoice (0.0); };
    hotRow.onTap = [this] { setVoice (1.0); };
    for (auto* c : std::initializer_list<juce::Component*> { &row, &switchName, &coolRow, &hotRow })
        addControl (*c);
}

bool InstWidget::showsSwitch() const noexcept
{
    const auto* entry = shownModel();
    // The size test lets callers index params[switchPosition] without a check of their own; a list
    // of five entries gives no switch.
    return entry != nullptr && entry->position == overdrive && entry->params.size() > switchPosition;
}

void InstWidget::setVoice (double value)
{
    if (showsSwitch())
        preset.setFxParaVal (instDesign.module, shownModel()->params[switchPosition].algId, value);
}

void InstWidget::showModel()
{
    const auto* entry = shownModel();
    knobPositions.clear();
    std::vector<const Alg*> params;
    // Parameters beyond the module's slots get no knob, since fxParam would read 0 for them.
    if (entry != nullptr)
        for (size_t i = 0; i < entry->params.size() && i < PresetModelStruct::paramsPerModule; ++i)
            if (! (showsSwitch() && i == switchPosition))
            {
                knobPositions.push_back (i);
                params.push_back (&entry->params[i]);
            }
    row.setParameters (params, entry != nullptr && entry->position == 0 ? cleanCells : ampCells);
    const bool withSwitch = showsSwitch();
    switchName.setText (withSwitch ? entry->params[switchPosition].name.toString() : juce::String());
    for (auto* c : std::initializer_list<juce::Component*> { &switchName, &coolRow, &hotRow })
        c->setVisible (withSwitch);
}

void InstWidget::showValues()
{
    // Built in knob order, so value n belongs to knob n even where the switch's position is
    // skipped.
    std::vector<double> values;
    for (const auto position : knobPositions)
        values.push_back (fxParam (position));
    row.setValues (values);
    if (showsSwitch())
    {
        const auto voice = fxParam (switchPosition);
        // The comparison is exact: a stored 0.5 would leave both lamps off.
        coolRow.setOn (voice == 0.0);
        hotRow.setOn (voice == 1.0);
    }
}

void InstWidget::layoutControls (juce::Rectangle<int> area)
{
    const auto s = StSize::scaled (1.0);
    auto knobsArea = area;
    if (showsSwitch())
    {
        // The widest of the two rows and the name sets the column's width.
        const auto width = std::max ({ coolRow.preferredWidth(), hotRow.preferredWidth(),
                                       (int) std::ceil (textWidth (switchName.getText(), StandardTextStyle::small())) });
        // The column is cut from the right before the row gets its bounds, so the knobs spread
        // over what is left.
        auto column = knobsArea.removeFromRight (width).withHeight (juce::roundToInt (switchHeight * s));
        knobsArea.removeFromRight (juce::roundToInt (switchLead * s));
        switchName.setStyle (StandardTextStyle::small());
        switchName.setBounds (column.removeFromTop (juce::roundToInt (nameHeight * s)));
        column.removeFromTop (juce::roundToInt (nameGap * s));
        coolRow.setBounds (column.removeFromTop (juce::roundToInt (lampRowHeight * s)));
        hotRow.setBounds (column.removeFromTop (juce::roundToInt (lampRowHeight * s)));
    }
    row.setBounds (knobsArea);
}
