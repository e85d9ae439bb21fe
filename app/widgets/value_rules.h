#pragma once

// The number rules shared by the value controls (knobs, faders, EQ faders): rounding, the integer
// texts they show, the strict parser of typed numbers, the text filters of the value fields and the
// mouse-wheel conversion. Pure functions; any thread.

#include <juce_core/juce_core.h>

#include <optional>

namespace value_rules
{
// Rounds halves away from zero (2.5 -> 3, -2.5 -> -3), unlike banker's rounding.
double roundHalfAway (double v);
double truncate (double v);
double ceiling (double v);

// A finite value inside lo..hi: NaN gives lo, infinities give the nearer end.
double sanitise (double v, double lo, double hi);
// NaN gives lo, infinities the nearer end; finite values pass unchanged (may lie outside lo..hi).
double finiteOr (double v, double lo, double hi);

// The text of an integral value: "0" for -0, no exponent, no decimals; safe for any finite value.
juce::String integerText (double integral);

// Strict decimal: an optional leading "-", then digits with at most one decimal point and at least
// one digit ("5", "-5", "5.", ".5", "-0.25"). "", "-", ".", "-.", "1.2.3", "5-", "+5", "1e3" are not.
std::optional<double> parseDecimal (const juce::String& text);

// Character filters of the value fields; each applies to the whole text after an edit.
juce::String keepLeadingInteger (const juce::String& text);   // longest leading "-?digits"
juce::String keepNumberCharacters (const juce::String& text); // only 0-9 . -

// Length limit after an edit: a text at the limit stays as it was; a longer one is cut.
juce::String limitLength (const juce::String& previous, const juce::String& edited, int maxLength);

// Mouse wheel: JUCE reports a normalised delta (one notch = 50/256, positive when the wheel turns
// away from the user); the controls count logical pixels, positive for a scroll downwards, about
// 100 per notch. Non-finite input gives 0.
double wheelPixels (float juceDeltaY);

// The integer wheel step of a scroll of dy pixels: round(k * 0.01), k = dy or trunc(dy), negated
// for controls that go down when the wheel goes down.
enum class WheelSense { downRaises, downLowers };
double wheelStep (double dyPixels, bool truncateDelta, WheelSense sense);
}
