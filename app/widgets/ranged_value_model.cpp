/*
 * Turns typed text and range changes into numbers kept inside lo..hi, and hands a committed value
 * back to the caller without touching owner.
 */
#include "widgets/ranged_value_model.h"

#include "widgets/typed_entry.h"
#include "widgets/value_rules.h"

#include <cmath>

juce::String RangedValueModel::typingText() const
{
    return value_rules::integerText (value_rules::truncate (shown));
}

std::optional<double> RangedValueModel::commit (const juce::String& text)
{
    const auto committed = typed_entry::commit (text, typed_entry::Integer::truncate, owner, lo, hi);
    if (! committed)
        return std::nullopt;
    shown = committed->value;
    return shown;
}

void RangedValueModel::applyRange (double min, double max, double defaultValue)
{
    lo = std::isfinite (min) ? min : 0.0;
    // Needs lo settled first, because an unusable max collapses the range onto it: min 5 with max
    // 3 gives 5..5.
    hi = std::isfinite (max) && max >= lo ? max : lo;
    fallback = value_rules::sanitise (defaultValue, lo, hi);
}
