#pragma once

// The curve of the three-band EQ: the sum of the low, mid and high peaking bands over the frequency
// grid, laid out on a canvas (20 Hz at the left edge, 20 kHz at the right; +25 dB at the top, -25 dB
// at the bottom, 0 dB in the middle). A point whose sum is not finite or lies at or beyond +-25.5 dB
// is left out and breaks the curve, which goes on with a new sub-path at the next point inside.
// Pure functions; any thread.

#include <juce_graphics/juce_graphics.h>

#include <vector>

#include "widgets/global_eq/eq_filter.h"

namespace global_eq
{
// The low and high bands have no Q of their own.
inline constexpr double sideBandQ = 0.71;
inline constexpr double curveLimitDb = 25.5;

// The band values as the preset model holds them (frequencies in Hz, gains in dB).
struct EqBands
{
    double lowFreq, lowGain;
    double midFreq, midQ, midGain;
    double highFreq, highGain;
};

// The summed response of the three bands at every grid point, in grid order.
Response summedResponse (const EqBands& bands);

// The drawn runs of the curve on a canvas of width x height, in grid order.
using CurveSegment = std::vector<juce::Point<float>>;
std::vector<CurveSegment> curveSegments (const Response& response, float width, float height);

// One sub-path per run: a move to its first point, a line to each further point.
juce::Path curvePath (const std::vector<CurveSegment>& segments);
} // namespace global_eq
