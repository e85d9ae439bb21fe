/*
 * Keeps the global EQ editor and its cover in step with the preset. update compares eight values
 * with those last shown and refreshes the editor only on a difference, while the cover follows the
 * button state every time.
 */
#include "pages/insert_effect/mic_eq_widget.h"

#include "model/QZModelPreset.h"
#include "resource/buttonState.h"
#include "style/size.h"

namespace
{
// Design units: the space before the editor, the curve's area, the cover.
constexpr float left = 20, eqWidth = 550, eqHeight = 292, coverWidth = 620, coverHeight = 292;
}

MicEqWidget::MicEqWidget (QZPresetModel& p, QZModuleManager& m)
    : preset (p), eq (StSize::scaled (eqWidth), StSize::scaled (eqHeight), p, m)
{
    setInterceptsMouseClicks (false, true);
    for (int band = 0; band < 3; ++band)
        eq.getHandle (band).setComponentID ("miceq.handle." + juce::String (band));
    eq.getLevelFader().setComponentID ("miceq.level");
    eq.getLevelFader().getValueBox().setComponentID ("miceq.level.value");
    addAndMakeVisible (eq);
    addChildComponent (covering);
}

void MicEqWidget::update()
{
    covering.setCovering (! buttonStateMap[SwitchKey::eq1]);
    const auto b = eq.bands();
    const auto& params = preset.presetData.fxParams;
    // The level is read straight from the flat parameter list, at the module's first slot plus
    // levelIndex; a list too short gives 0.
    const auto levelSlot = static_cast<size_t> (QZGlobalEQ::module) * PresetModelStruct::paramsPerModule + QZGlobalEQ::levelIndex;
    const std::array<double, 8> now { b.lowFreq, b.lowGain, b.midFreq, b.midQ, b.midGain, b.highFreq, b.highGain,
                                      levelSlot < params.size() ? params[levelSlot] : 0.0 };
    bool changed = false;
    // take comes first in the expression because || stops early: the other way round, values after
    // the first change would not be stored and would cause another refresh at the next update.
    for (size_t i = 0; i < now.size(); ++i)
        changed = shown[i].take (now[i]) || changed;
    if (changed)
        eq.refresh();
}

void MicEqWidget::resized()
{
    const auto s = StSize::scaled (1.0);
    // The size is set first, as the preferred bounds are asked for next.
    eq.setEQSize (eqWidth * s, eqHeight * s);
    eq.setBounds (eq.getPreferredBounds().withPosition (juce::roundToInt (left * s), 0));
    covering.setBounds (juce::Rectangle<float> (left * s, 0, coverWidth * s, coverHeight * s).toNearestInt());
}
