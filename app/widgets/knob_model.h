#pragma once

// The behaviour of a rotary knob (effect knob and send knob): what each gesture does to the shown
// value and which value it reports. It keeps the owner's last value apart from the shown one: the
// owner hands in its value at every refresh, typed numbers are compared with it. Reports are
// returned to the caller, which passes them to the owner; an unchanged value is a report too.
// The range, the owner's value and typed entry are those of RangedValueModel. Pure; used on the UI thread.

#include "widgets/ranged_value_model.h"

#include <juce_core/juce_core.h>

#include <optional>

class KnobModel : public RangedValueModel
{
public:
    KnobModel (double value, double min, double max, double defaultValue);

    // Owner refresh (no report). A non-finite value is clamped; a finite one is shown as it is.
    void setOwnerValue (double value);
    void setRange (double min, double max, double defaultValue);
    double defaultValue() const { return fallback; }

    // Vertical drag by dy pixels (positive downwards): 1 % of the range per pixel, dragging up
    // raises; the result is clamped, rounded and reported.
    double dragUpdate (double dyPixels);
    double dragEnd() const { return shown; }

    // A wheel scroll of dy pixels (positive downwards) raises by round(trunc(dy) * 0.01); only while
    // the pointer is over the knob.
    std::optional<double> wheel (double dyPixels, bool hovered);

    // Typing: gaining the focus reports the shown value.
    double focusGained() const { return shown; }

    // The Alt key while typing: a key-down restores the default once until its key-up, which
    // restores it again. Returns the report, if any; typingText() then holds the default.
    std::optional<double> altChanged (bool isDown);
    bool isAltDown() const { return altDown; }

    // The number shown under the knob: round(value).
    juce::String shownText() const;

private:
    double restoreDefault();

    bool altDown = false;
};
