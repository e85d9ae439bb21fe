/*
 * Turns each knob gesture into a new shown value, stored and returned for the caller to report.
 * Gestures leave the owner's value alone; setOwnerValue() overwrites both at the next refresh. A
 * nullopt means there is nothing to report.
 */
#include "widgets/knob_model.h"

#include "widgets/value_rules.h"

#include <cmath>

KnobModel::KnobModel (double value, double min, double max, double defaultValue)
{
    // The range goes first, since setOwnerValue() reads lo and hi.
    setRange (min, max, defaultValue);
    setOwnerValue (value);
}

void KnobModel::setOwnerValue (double value)
{
    owner = shown = value_rules::finiteOr (value, lo, hi);
}

void KnobModel::setRange (double min, double max, double defaultValue)
{
    applyRange (min, max, defaultValue);
}

double KnobModel::dragUpdate (double dyPixels)
{
    if (! std::isfinite (dyPixels))
        return shown;
    // In a range of 0 to 100, dragging from 50 by -10 pixels gives 50 + 10 = 60.
    const auto step = 0.01 * (hi - lo);
    shown = value_rules::roundHalfAway (juce::jlimit (lo, hi, shown - step * dyPixels));
    return shown;
}

std::optional<double> KnobModel::wheel (double dyPixels, bool hovered)
{
    if (! hovered)
        return std::nullopt;
    const auto step = value_rules::wheelStep (dyPixels, true, value_rules::WheelSense::downRaises);
    shown = juce::jlimit (lo, hi, shown + step);
    return shown;
}

std::optional<double> KnobModel::altChanged (bool isDown)
{
    if (isDown == altDown)
        return std::nullopt;
    altDown = isDown;
    return restoreDefault();
}

double KnobModel::restoreDefault()
{
    shown = fallback;
    return shown;
}

juce::String KnobModel::shownText() const
{
    return value_rules::integerText (value_rules::roundHalfAway (shown));
}
