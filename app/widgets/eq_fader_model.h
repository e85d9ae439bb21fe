#pragma once

// The behaviour of the EQ faders: the band fader of the instrument EQ (range and default from the
// owner) and the level fader of the global EQ (range fixed to -50..50, reports when typing starts).
// It keeps the owner's last value apart from the shown one; reports are returned to the caller.
// Pure; used on the UI thread.

#include <juce_core/juce_core.h>

#include <optional>

class EqFaderModel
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

    double value() const { return shown; }
    double ownerValue() const { return owner; }
    double minimum() const { return lo; }
    double maximum() const { return hi; }
    double fraction() const { return hi > lo ? (shown - lo) / (hi - lo) : 0.0; }

    // A new slider value (drag or tap on the track): rounded, shown and reported.
    double sliderUpdate (double v);
    // Double-tap: the default, reported even when unchanged.
    double doubleTap();
    // A wheel scroll of dy pixels (positive downwards) lowers by round(k * 0.01), while hovered.
    std::optional<double> wheel (double dyPixels, bool hovered);

    juce::String shownText() const; // ceil(value)
    juce::String typingText() const; // trunc(value)
    // The global level reports ceil(value) when typing starts; the band fader reports nothing.
    std::optional<double> focusGained() const;
    std::optional<double> commit (const juce::String& text);

private:
    Kind kind;
    double lo, hi, fallback, owner, shown;
};
