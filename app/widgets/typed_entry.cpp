/*
 * Filters each edit of a value field and, once typing ends, turns its text into a number to
 * report. No state is kept: the caller supplies the previous text and the owner's value.
 */
#include "widgets/typed_entry.h"

#include "widgets/value_rules.h"

namespace typed_entry
{
juce::String filterEdit (Filter filter, const juce::String& previous, const juce::String& edited)
{
    const auto filtered = filter == Filter::leadingInteger ? value_rules::keepLeadingInteger (edited)
                                                           : value_rules::keepNumberCharacters (edited);
    return value_rules::limitLength (previous, filtered, maxLength);
}

std::optional<Committed> commit (const juce::String& text, Integer rule, double ownerValue, double lo, double hi)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto number = value_rules::parseDecimal (text);
    if (! number)
        return std::nullopt;
    const auto n = rule == Integer::truncate ? value_rules::truncate (*number)
                                             : value_rules::roundHalfAway (*number);
    // Compared before clamping: with 0..100 and an owner at 100, typing 150 still reports 100,
    // with clamped set.
    if (n == ownerValue)
        return std::nullopt;
    const auto value = juce::jlimit (lo, hi, n) + 0.0; // + 0.0 turns -0 into 0
    return Committed { value, value != n };
}
}
