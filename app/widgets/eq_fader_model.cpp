/*
 * Keeps the owner's value apart from the shown one: owner updates set both, while drags, wheel
 * steps and double-taps move only the shown value and return what is to be reported.
 */
#include "widgets/eq_fader_model.h"

#include "widgets/value_rules.h"

EqFaderModel::EqFaderModel (Kind k, double value, double min, double max, double defaultValue)
    : kind (k)
{
    // Range first: setOwnerValue clamps to the limits set here.
    setRange (min, max, defaultValue);
    setOwnerValue (value);
}

void EqFaderModel::setOwnerValue (double value)
{
    owner = value_rules::finiteOr (value, lo, hi);
    shown = juce::jlimit (lo, hi, owner);
}

void EqFaderModel::setRange (double min, double max, double defaultValue)
{
    if (kind == Kind::globalLevel)
        applyRange (-50.0, 50.0, defaultValue);
    else
        applyRange (min, max, defaultValue);
}

double EqFaderModel::sliderUpdate (double v)
{
    shown = value_rules::roundHalfAway (value_rules::sanitise (v, lo, hi));
    return shown;
}

double EqFaderModel::doubleTap()
{
    shown = fallback;
    return shown;
}

std::optional<double> EqFaderModel::wheel (double dyPixels, bool hovered)
{
    if (! hovered)
        return std::nullopt;
    const auto step = value_rules::wheelStep (dyPixels, kind == Kind::globalLevel,
                                              value_rules::WheelSense::downLowers);
    // Steps start from the shown value, so several wheel events add up even if the owner has not
    // answered yet.
    shown = juce::jlimit (lo, hi, shown + step);
    return shown;
}

juce::String EqFaderModel::shownText() const
{
    return value_rules::integerText (value_rules::ceiling (shown));
}

std::optional<double> EqFaderModel::focusGained() const
{
    if (kind != Kind::globalLevel)
        return std::nullopt;
    // Adding 0.0 turns a negative zero, such as the ceiling of -0.4, into plain zero.
    return value_rules::ceiling (shown) + 0.0;
}
