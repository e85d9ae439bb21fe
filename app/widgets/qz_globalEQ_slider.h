#pragma once

// The level fader of the global EQ editor: -50..50 whatever the owner passes, taller and narrower
// than the band fader, with its value box below; typing starts with a report of ceil(value). UI thread.

#include "widgets/eq_fader_control.h"

class QzglobalEqSlider : public EqFaderControl
{
public:
    // min and max are accepted for the owner's sake; the range is always -50..50.
    QzglobalEqSlider (double value, double min, double max, double defaultValue);
};
