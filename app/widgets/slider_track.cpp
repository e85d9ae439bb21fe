/*
 * Converts between values, fractions, positions along a track and points on a component. Callers
 * lay out and hit-test in a flat frame, and only the transform knows whether the slider stands
 * upright.
 */
#include "widgets/slider_track.h"

#include <cmath>

juce::AffineTransform TrackFrame::toComponent() const
{
    // In a vertical box 442 high at y 0, frame x 0 lands at the bottom, y 442, and frame x 442 at
    // the top.
    if (! vertical)
        return juce::AffineTransform::translation (box.getX(), box.getY());
    // (x, y) -> (box.x + y, box.y + W - x)
    return juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
        .translated (box.getX(), box.getY() + width());
}

juce::Point<float> TrackFrame::toFrame (juce::Point<float> p) const
{
    return p.transformedBy (toComponent().inverted());
}

float TrackRect::thumbX (double fraction) const
{
    // Clamping would let NaN through, so it is replaced first; infinity also goes to the left end.
    if (! std::isfinite (fraction))
        fraction = 0.0;
    return left + static_cast<float> (juce::jlimit (0.0, 1.0, fraction)) * (right - left);
}

double TrackRect::fractionAt (float x) const
{
    if (right <= left || ! std::isfinite (x))
        return 0.0;
    return juce::jlimit (0.0, 1.0, static_cast<double> ((x - left) / (right - left)));
}

TrackRect centredTrack (const TrackFrame& frame, float length, float thickness)
{
    return trackAt (frame, length, (frame.height() - thickness) / 2, thickness);
}

TrackRect trackAt (const TrackFrame& frame, float length, float top, float thickness)
{
    TrackRect t;
    t.left = frame.width() / 2 - length / 2;
    t.right = t.left + length;
    t.top = top;
    t.bottom = top + thickness;
    return t;
}

double fractionOf (double value, double lo, double hi)
{
    // The negated test also rejects NaN bounds. The result is not clamped: 12 in 0..10 gives 1.2.
    if (! (hi > lo) || ! std::isfinite (value))
        return 0.0;
    return (value - lo) / (hi - lo);
}

double valueAt (double fraction, double lo, double hi) { return lo + fraction * (hi - lo); }
