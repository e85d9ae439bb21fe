/*
 * Converts a value between two lists of points by linear interpolation; both directions use one
 * routine with the lists swapped. The constructor rejects empty or unequal lists, which the
 * routine relies on when it indexes both.
 */
#include "widgets/value_mapper.h"

#include <stdexcept>

ValueMapper::ValueMapper (std::span<const double> xs, std::span<const double> ys)
    : xData (xs), yData (ys)
{
    if (xData.size() != yData.size())
        throw std::invalid_argument ("xData and yData must have the same length.");
    if (xData.empty())
        throw std::invalid_argument ("xData and yData cannot be empty.");
}

double ValueMapper::mapXtoY (double x) const { return interpolate (x, xData, yData); }
double ValueMapper::mapYtoX (double y) const { return interpolate (y, yData, xData); }

double ValueMapper::interpolate (double v, std::span<const double> from, std::span<const double> to)
{
    if (v < from.front() || v > from.back())
        throw std::invalid_argument ("Input value is out of range.");
    // From {0, 10, 20} to {0, 1, 5}, 15 is halfway along the second segment: 1 + 4 * 0.5 = 3.
    for (std::size_t i = 0; i + 1 < from.size(); ++i)
        if (from[i] <= v && v <= from[i + 1])
            return to[i] + (to[i + 1] - to[i]) * ((v - from[i]) / (from[i + 1] - from[i]));
    throw std::logic_error ("Unexpected state reached in interpolation function.");
}
