/*
 * Supplies the arithmetic and text rules behind typed, shown and scrolled values. The text filters
 * are looser than the parser, so half-typed input can stay in a field and is rejected only when
 * parsed.
 */
#include "widgets/value_rules.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace value_rules
{
double roundHalfAway (double v) { return std::round (v); }
double truncate (double v) { return std::trunc (v); }
double ceiling (double v) { return std::ceil (v); }

double sanitise (double v, double lo, double hi)
{
    // NaN fails every comparison, so jlimit would pass it through.
    if (std::isnan (v))
        return lo;
    return juce::jlimit (lo, hi, v);
}

double finiteOr (double v, double lo, double hi)
{
    if (std::isnan (v))
        return lo;
    if (std::isinf (v))
        return v < 0 ? lo : hi;
    return v;
}

juce::String integerText (double integral)
{
    if (! std::isfinite (integral))
        return "0";
    const auto whole = std::trunc (integral);
    // Below this bound the conversion to a 64-bit integer is exact, and it also drops the sign of
    // -0.
    if (std::abs (whole) < 9.0e15)
    {
        const auto n = static_cast<std::int64_t> (whole);
        return n == 0 ? juce::String ("0") : juce::String (n);
    }
    // The largest double has 309 digits before the point, so sign and terminator fit too.
    char digits[400];
    std::snprintf (digits, sizeof (digits), "%.0f", whole);
    return digits;
}

std::optional<double> parseDecimal (const juce::String& text)
{
    auto p = text.getCharPointer();
    if (*p == '-')
        ++p;
    int digits = 0, points = 0;
    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && points == 0)
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    // getDoubleValue alone would accept "12abc" as 12, hence the scan above.
    return text.getDoubleValue();
}

juce::String keepLeadingInteger (const juce::String& text)
{
    int end = 0;
    const int length = text.length();
    // A lone "-" is kept, so a negative number can be begun.
    if (end < length && text[end] == '-')
        ++end;
    while (end < length && text[end] >= '0' && text[end] <= '9')
        ++end;
    return text.substring (0, end);
}

juce::String keepNumberCharacters (const juce::String& text)
{
    return text.retainCharacters ("0123456789.-");
}

juce::String limitLength (const juce::String& previous, const juce::String& edited, int maxLength)
{
    if (edited.length() <= maxLength)
        return edited;
    // With a limit of 5, "12345" refuses a further character wherever it is inserted, while "123"
    // with "4567" pasted after it is cut to "12345".
    if (previous.length() == maxLength)
        return previous;
    return edited.substring (0, maxLength);
}

double wheelPixels (float juceDeltaY)
{
    constexpr double pixelsPerNotch = 100.0;
    constexpr double juceNotch = 50.0 / 256.0;
    if (! std::isfinite (juceDeltaY))
        return 0.0;
    // One notch, 0.1953125, times 512 gives 100 pixels; the sign flips because the two directions
    // are opposite.
    return -static_cast<double> (juceDeltaY) * (pixelsPerNotch / juceNotch);
}

double wheelStep (double dyPixels, bool truncateDelta, WheelSense sense)
{
    if (! std::isfinite (dyPixels))
        return 0.0;
    const auto k = truncateDelta ? std::trunc (dyPixels) : dyPixels;
    // 100 pixels give one step; 49 give 0.49, which rounds to none.
    const auto step = std::round (k * 0.01);
    return sense == WheelSense::downRaises ? step : -step;
}
}
