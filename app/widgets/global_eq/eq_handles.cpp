/*
 * Maps between band values and handle positions, with a logarithmic frequency axis and a linear
 * gain axis. handleTranslation and bandAtTranslation undo each other inside the ranges, so both
 * must use the same spans. The remaining functions limit a drag and turn wheel movement into a new
 * Q.
 */
#include "widgets/global_eq/eq_handles.h"

#include "widgets/value_rules.h"

#include <cmath>

namespace global_eq
{
namespace
{
constexpr double spanOfX = 0.92, spanOfY = 0.71;
constexpr double decades = 3.0;

bool hasSize (juce::Point<double> size) { return size.x > 0 && size.y > 0; }
} // namespace

Translation handleTranslation (BandPoint band, double editorWidth, double editorHeight)
{
    const auto f = value_rules::sanitise (band.frequency, minFrequency, maxFrequency);
    const auto g = value_rules::sanitise (band.gain, minGain, maxGain);
    const auto height = spanOfY * editorHeight;
    // On a 1000 x 1000 editor, 2000 Hz at 0 dB gives x = 2 / 3 * 920 = 613.3 and y = 710 - 355 =
    // 355.
    return { std::log10 (f / minFrequency) / decades * spanOfX * editorWidth,
             height - (g - minGain) / (maxGain - minGain) * height };
}

BandPoint bandAtTranslation (Translation translation, double editorWidth, double editorHeight)
{
    const auto gain = maxGain - translation.y / (spanOfY * editorHeight) * (maxGain - minGain);
    const auto frequency = minFrequency * std::pow (10.0, decades * translation.x / (spanOfX * editorWidth));
    return { value_rules::sanitise (frequency, minFrequency, maxFrequency),
             value_rules::sanitise (gain, minGain, maxGain) };
}

double wheelQStep (double scrollDeltaPixels)
{
    if (! std::isfinite (scrollDeltaPixels))
        return 0.0;
    // Truncation is towards zero: -150.7 becomes -150 and gives -0.375, while a delta under one
    // pixel gives no step.
    return std::trunc (scrollDeltaPixels) / 4.0 / 100.0;
}

double steppedQ (double q, double step) { return value_rules::sanitise (q + step, minQ, maxQ); }

std::optional<Translation> limitedTranslation (Translation running, juce::Point<double> p0,
                                               juce::Point<double> parentSize, juce::Point<double> handleSize)
{
    if (! hasSize (parentSize) || ! hasSize (handleSize))
        return std::nullopt;
    // the high limit may lie below the low one when the handle is wider than its parent: the low wins
    const auto limit = [] (double v, double lo, double hi) { return value_rules::sanitise (v, lo, std::max (lo, hi)); };
    // With a parent 200 wide, a handle 20 wide and p0.x = 50, x stays within -50..130, so the left
    // edge runs from 0 to 180.
    return Translation { limit (running.x, -p0.x, parentSize.x - handleSize.x - p0.x),
                         limit (running.y, -p0.y, parentSize.y - handleSize.y - p0.y) };
}
} // namespace global_eq
