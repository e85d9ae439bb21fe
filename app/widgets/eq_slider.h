#pragma once

// The vertical fader of one band of the instrument EQ: the value (ceil) above the fader, which can be
// typed over; drag or press on the track, the wheel while hovered (wheel down lowers), double-click
// back to the default. Range and default are the owner's. UI thread.

#include "widgets/eq_fader_control.h"

class EqSlider : public EqFaderControl
{
public:
    EqSlider (double value, double min, double max, double defaultValue);
};
