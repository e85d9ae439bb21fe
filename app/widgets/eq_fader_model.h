#pragma once

// The behaviour of the EQ faders: the band fader of the instrument EQ (range and default from the
// owner) and the level fader of the global EQ (range fixed to -50..50, reports when typing starts).
// The range, the owner's value and typed entry are those of RangedValueModel. Pure; used on the UI thread.

#include "widgets/ranged_value_model.h"

#include <juce_core/juce_core.h>

#include <optional>

class EqFaderModel : public RangedValueModel
{
public:
    enum class Kind
    {
        band,       // wheel k = -dy
        globalLevel // range -50..50 whatever the owner passes, wheel k = -trunc(dy), reports on focus
    };

    EqFaderModel (Kind kind, double value, double min, double max, double defaultValue);

    // Owner refresh (no report); a value outside the range is shown at the nearer end.
    void setOwnerValue (double value);
    void setRange (double min, double max, double defaultValue);

    // A new slider value (drag or tap on the track): rounded, shown and reported.
    double sliderUpdate (double v);
    // Double-tap: the default, reported even when unchanged.
    double doubleTap();
    // A wheel scroll of dy pixels (positive downwards) lowers by round(k * 0.01), while hovered.
    std::optional<double> wheel (double dyPixels, bool hovered);

    juce::String shownText() const; // ceil(value)
    // The global level reports ceil(value) when typing starts; the band fader reports nothing.
    std::optional<double> focusGained() const;

private:
    Kind kind;
};
