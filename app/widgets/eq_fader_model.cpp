#include "widgets/eq_fader_model.h"

#include "widgets/typed_entry.h"
#include "widgets/value_rules.h"

#include <cmath>

EqFaderModel::EqFaderModel (Kind k, double value, double min, double max, double defaultValue)
    : kind (k)
{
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
    {
        lo = -50.0;
        hi = 50.0;
    }
    else
    {
        lo = std::isfinite (min) ? min : 0.0;
        hi = std::isfinite (max) && max >= lo ? max : lo;
    }
    fallback = value_rules::sanitise (defaultValue, lo, hi);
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
    shown = juce::jlimit (lo, hi, shown + step);
    return shown;
}

juce::String EqFaderModel::shownText() const
{
    return value_rules::integerText (value_rules::ceiling (shown));
}

juce::String EqFaderModel::typingText() const
{
    return value_rules::integerText (value_rules::truncate (shown));
}

std::optional<double> EqFaderModel::focusGained() const
{
    if (kind != Kind::globalLevel)
        return std::nullopt;
    return value_rules::ceiling (shown) + 0.0;
}

std::optional<double> EqFaderModel::commit (const juce::String& text)
{
    const auto committed = typed_entry::commit (text, typed_entry::Integer::truncate, owner, lo, hi);
    if (! committed)
        return std::nullopt;
    shown = committed->value;
    return shown;
}
