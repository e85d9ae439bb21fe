/*
 * Turns band values into a path in three steps, each fed by the one before: a summed dB response,
 * runs of canvas points, sub-paths. No state is kept between calls. A gap in the response survives
 * only as the border between two runs.
 */
#include "widgets/global_eq/eq_curve.h"

#include <cmath>

namespace global_eq
{
Response summedResponse (const EqBands& bands)
{
    auto sum = globelEQFilter (lowPeak, bands.lowGain, bands.lowFreq, sideBandQ);
    const auto mid = globelEQFilter (midPeak, bands.midGain, bands.midFreq, bands.midQ);
    const auto high = globelEQFilter (highPeak, bands.highGain, bands.highFreq, sideBandQ);
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i].dB += mid[i].dB + high[i].dB;
    return sum;
}

std::vector<CurveSegment> curveSegments (const Response& response, float width, float height)
{
    std::vector<CurveSegment> segments;
    if (! (std::isfinite (width) && std::isfinite (height)))
        return segments;
    bool broken = true;
    for (const auto& point : response)
    {
        if (! (std::isfinite (point.dB) && std::abs (point.dB) < curveLimitDb))
        {
            broken = true;
            continue;
        }
        // A run is opened only when a point follows, so none is empty and curvePath may call
        // front().
        if (broken)
            segments.emplace_back();
        broken = false;
        const auto px = point.x / 3.0 * width;
        // +12.5 dB on a height of 100 gives y = 25; 25.4 dB gives -0.8, just above the canvas.
        const auto py = (1.0 - (point.dB + 25.0) / 50.0) * height;
        segments.back().emplace_back (static_cast<float> (px), static_cast<float> (py));
    }
    return segments;
}

juce::Path curvePath (const std::vector<CurveSegment>& segments)
{
    juce::Path path;
    for (const auto& segment : segments)
    {
        path.startNewSubPath (segment.front());
        for (size_t i = 1; i < segment.size(); ++i)
            path.lineTo (segment[i]);
    }
    return path;
}
} // namespace global_eq
