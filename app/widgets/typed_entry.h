#pragma once

// Typed entry of the value controls: how a value field filters each edit and how the text the user
// leaves in it becomes a reported value. Pure; any thread.

#include <juce_core/juce_core.h>

#include <optional>

namespace typed_entry
{
constexpr int maxLength = 5;

enum class Filter
{
    leadingInteger,  // knobs: the longest leading "-?digits"
    numberCharacters // faders: only 0-9 . -
};

enum class Integer
{
    truncate, // toward zero
    round     // halves away from zero
};

// The text after one edit: the filter on the whole edited text, then the length limit.
juce::String filterEdit (Filter filter, const juce::String& previous, const juce::String& edited);

struct Committed
{
    double value;  // the value to report
    bool clamped;  // the typed number lay outside lo..hi and value is the nearer end
};

// The value to report for the text left in the field, or none: empty text, text that is not a number,
// and a number equal to the owner's value report nothing; a number outside lo..hi reports the nearer end.
std::optional<Committed> commit (const juce::String& text, Integer rule, double ownerValue, double lo, double hi);
}
