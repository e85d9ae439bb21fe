#pragma once

// The handles of the three-band EQ editor: where a band's handle sits for its frequency and gain,
// the band values a handle's place stands for, the limits of a dragged handle and the mid band's Q
// on the mouse wheel. Translations are in component units of the editor (already scaled): the
// editor is W x H; a handle's x runs along 0.92 W for the three decades 20 Hz..20 kHz, its y along
// 0.71 H from +20 dB (top) to -20 dB. Pure functions; any thread.

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace global_eq
{
inline constexpr double minFrequency = 20.0, maxFrequency = 20000.0;
inline constexpr double minGain = -20.0, maxGain = 20.0;
inline constexpr double minQ = 0.1, maxQ = 10.0;

using Translation = juce::Point<double>;

struct BandPoint
{
    double frequency;
    double gain;
};

// The handle's translation for a band: the values are first limited to their ranges (a value that
// is not a number counts as the low end), so the handle never leaves the curve's window.
Translation handleTranslation (BandPoint band, double editorWidth, double editorHeight);

// The band values of a handle translation, limited to their ranges.
BandPoint bandAtTranslation (Translation translation, double editorWidth, double editorHeight);

// The Q step of a wheel event over the mid handle: the vertical delta in logical pixels (positive
// for a scroll down, about 100 a notch) truncated, then / 4 / 100. A delta of 100 gives 0.25.
double wheelQStep (double scrollDeltaPixels);

// The mid band's Q after a wheel step, limited to 0.1..10 (a current Q that is not a number counts
// as the low end).
double steppedQ (double q, double step);

// The shown translation of a dragged handle: the running translation with x limited to
// -p0.x .. parent width - handle width - p0.x and y likewise, where p0 is the handle's place in
// its parent without translation. Nothing while the parent or the handle has no size.
std::optional<Translation> limitedTranslation (Translation running, juce::Point<double> p0,
                                               juce::Point<double> parentSize, juce::Point<double> handleSize);
} // namespace global_eq
