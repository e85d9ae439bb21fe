#pragma once

// What the knob and EQ fader models share: a range with a default, the owner's last value kept
// apart from the shown one, and typed entry (the field starts with the value truncated; a typed
// number is truncated, clamped and compared with the owner's value). Reports are returned to the
// caller. Pure; used on the UI thread.

#include <juce_core/juce_core.h>

#include <optional>

class RangedValueModel
{
public:
    double value() const { return shown; }
    double ownerValue() const { return owner; }
    double minimum() const { return lo; }
    double maximum() const { return hi; }
    // (value - min) / (max - min); 0 for an empty range.
    double fraction() const { return hi > lo ? (shown - lo) / (hi - lo) : 0.0; }

    juce::String typingText() const; // trunc(value)
    std::optional<double> commit (const juce::String& text);

protected:
    // A non-finite min gives 0, a non-finite max or one below min gives min; the default is brought
    // into the range.
    void applyRange (double min, double max, double defaultValue);

    double lo = 0.0, hi = 0.0, fallback = 0.0, owner = 0.0, shown = 0.0;
};
