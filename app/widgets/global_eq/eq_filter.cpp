/*
 * Computes one band's dB curve by evaluating its biquad at fixed frequencies. The grid and its
 * tangents are built once, on first use, and then shared read-only by later calls. globelEQFilter
 * settles unknown types, switched-off bands and unusable values first, and only then derives
 * coefficients and evaluates them point by point.
 */
#include "widgets/global_eq/eq_filter.h"

#include <cmath>
#include <limits>

namespace global_eq
{
namespace
{
constexpr double sampleRate = 44100.0;
// The circle constants as the device's own EQ display uses them.
constexpr double twoPi = 6.2831852;
constexpr double pi = 3.1415926;
constexpr double log10Of2 = 0.301029995663981;

struct Biquad
{
    double b0, b1, b2, a0, a1, a2;
};

bool isBandType (int type)
{
    switch (type)
    {
        case highPass: case lowPeak: case midPeak: case highPeak: case peak: case lowPass: return true;
        default: return false;
    }
}

// The coefficients of a known band type.
Biquad coefficients (int type, double gain, double f0, double q)
{
    // Half the gain goes into the numerator and half into the denominator of the peaking form: 20
    // dB gives A = 3.162, and at f0 the magnitude is A * A = 10, which is 20 dB.
    const auto A = std::pow (10.0, gain / 40.0);
    const auto w0 = twoPi * f0 / sampleRate;
    const auto alpha = std::sin (w0) / (2.0 * q);
    const auto c = std::cos (w0);

    switch (type)
    {
        case highPass:
            return { (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha };
        case lowPass:
            return { (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha };
        default: // peaking
            return { 1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A };
    }
}

std::array<double, gridSize> makeGrid()
{
    std::array<double, gridSize> grid {};
    size_t n = 0;
    // The runs write 80 + 325 + 172 + 101 = 678 values, exactly gridSize. The index is unchecked,
    // so a changed range or step needs a matching gridSize, or the writes overrun the array or
    // leave zeros.
    const auto run = [&] (int from, int to, int step) {
        for (int f = from; f <= to; f += step)
            grid[n++] = f;
    };
    run (20, 99, 1);
    run (100, 1396, 4);
    run (1400, 9950, 50);
    run (10000, 20000, 100);
    return grid;
}
// Per grid point: x, and t = tan(pi f / 44100) of the bilinear form, the same for every band.
struct GridPoint
{
    double x, t;
};

const std::array<GridPoint, gridSize>& gridPoints()
{
    static const auto points = [] {
        std::array<GridPoint, gridSize> p {};
        const auto& grid = frequencyGrid();
        for (size_t i = 0; i < grid.size(); ++i)
            p[i] = { gridX (grid[i]), std::tan (pi * grid[i] / sampleRate) };
        return p;
    }();
    return points;
}
} // namespace

const std::array<double, gridSize>& frequencyGrid()
{
    static const auto grid = makeGrid();
    return grid;
}

double gridX (double frequency) { return std::log10 (frequency / 10.0) - log10Of2; }

Response globelEQFilter (int type, double gain, double f0, double q)
{
    if (! isBandType (type))
        return {};

    const auto& grid = gridPoints();
    Response response (grid.size());
    for (size_t i = 0; i < grid.size(); ++i)
        response[i] = { grid[i].x, 0.0 };

    // Tested before the other values, so a switched-off band stays flat even with a NaN gain or Q.
    if (f0 == 19.0 || f0 == 20001.0)
        return response;

    if (! (std::isfinite (gain) && std::isfinite (f0) && f0 > 0 && std::isfinite (q) && q > 0))
    {
        for (auto& point : response)
            point.dB = std::numeric_limits<double>::quiet_NaN();
        return response;
    }

    const auto k = coefficients (type, gain, f0, q);
    // Substituting z^-1 = (1 - jt) / (1 + jt) and multiplying out gives these sums. The common
    // factor 4 cancels in the ratio; the imaginary sign is flipped in numerator and denominator
    // alike, which leaves the magnitude unchanged.
    const auto B0 = 4 * (k.b0 + k.b1 + k.b2), Bt = 4 * (k.b0 - k.b1 + k.b2), Bi = 8 * (k.b2 - k.b0);
    const auto A0 = 4 * (k.a0 + k.a1 + k.a2), At = 4 * (k.a0 - k.a1 + k.a2), Ai = 8 * (k.a2 - k.a0);

    for (size_t i = 0; i < grid.size(); ++i)
    {
        const auto t = grid[i].t;
        const auto t2 = t * t;
        const auto den = A0 - At * t2;
        const auto num = B0 - Bt * t2;
        const auto M = den * den + Ai * Ai * t2;
        const auto re = (num * den + Bi * Ai * t2) / M;
        const auto im = (Bi * t * den - num * Ai * t) / M;
        // A magnitude of 0 or a zero denominator gives a non-finite dB, which the curve skips.
        response[i].dB = 10.0 * std::log10 (re * re + im * im); // 20 log10 of the magnitude
    }
    return response;
}
} // namespace global_eq
