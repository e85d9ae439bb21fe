#pragma once

// Two-way piecewise-linear mapping between two ascending lists of points (the level fader's dB
// values and its linear positions). It refers to the lists and does not copy them: they must outlive
// the mapper (the fader's lists are constant tables). Pure; any thread.

#include <span>

class ValueMapper
{
public:
    // Throws std::invalid_argument "xData and yData must have the same length." or
    // "xData and yData cannot be empty." (checked in that order).
    ValueMapper (std::span<const double> xData, std::span<const double> yData);

    // Throws std::invalid_argument "Input value is out of range." outside the first..last point, and
    // std::logic_error "Unexpected state reached in interpolation function." when no segment holds
    // the input (NaN, or a single-point list). A point on a border takes the lower segment.
    double mapXtoY (double x) const;
    double mapYtoX (double y) const;

private:
    static double interpolate (double v, std::span<const double> from, std::span<const double> to);

    std::span<const double> xData, yData;
};
