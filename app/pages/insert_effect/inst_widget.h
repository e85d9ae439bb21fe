#pragma once

// The LINE/INST 2 amplifier editor (tab 3, effect module 2): six models (CLEAN, OVERDRIVE,
// DISTORTION, HI-GAIN, ACOUSTIC, BASS), a knob per parameter; OVERDRIVE ("KARST 50") shows its
// parameter at position 5 as the Cool/Hot switch instead of a knob. Knobs and lamps show
// fxParams[32 + position]; a tap on a lamp row writes 0 (Cool) or 1 (Hot) and the lamps follow the
// preset at the next update (the next message from the mixer). Message thread only.

#include "pages/insert_effect/knob_row.h"
#include "pages/insert_effect/lamp_row.h"
#include "pages/insert_effect/model_editor.h"

class InstWidget : public ModelEditor
{
public:
    static constexpr size_t overdrive = 1;      // the model with the switch, in table order
    static constexpr size_t switchPosition = 5; // the switch's parameter in its list

    InstWidget (QZPresetModel& preset, QZModuleManager& modules);

    KnobRow& knobs() noexcept { return row; }
    LampRow& cool() noexcept { return coolRow; }
    LampRow& hot() noexcept { return hotRow; }

private:
    void showModel() override;
    void showValues() override;
    void layoutControls (juce::Rectangle<int> area) override;
    void setVoice (double value);
    bool showsSwitch() const noexcept;

    KnobRow row { "inst.knob" };
    std::vector<size_t> knobPositions; // the parameter position of each knob
    StText switchName { {}, StandardTextStyle::small() };
    LampRow coolRow { "Cool", 0, StandardTextStyle::small, LampRow::Target::row };
    LampRow hotRow { "Hot", 9, StandardTextStyle::small, LampRow::Target::row };
};
