/*
 * Turns levels into what a meter draws. stepBar moves a bar's shown value, barHeight makes pixels
 * of it and HeightAnimation spreads the change over time, while the target alone picks the colours
 * and starts the clip hold. Nothing here reads a clock: callers pass the time in.
 */
#include "widgets/meter_ballistics.h"

#include <algorithm>
#include <cmath>

#include "style/palette.h"

namespace meter
{
double sanitize (double value) noexcept
{
    return std::isfinite (value) ? std::clamp (value, 0.0, 1.0) : 1.0;
}

double fromDecibels (double levelDb) noexcept
{
    // A value that is not a number fails both comparisons, so it needs its own test. Between the
    // limits, -15 dB gives 0.25.
    if (std::isnan (levelDb) || levelDb <= -60.0)
        return 1.0;
    if (levelDb >= 0.0)
        return 0.0;
    return std::abs (levelDb) / 60.0;
}

BarStep stepBar (double shown, double target, double dtSeconds) noexcept
{
    const double dt = std::isfinite (dtSeconds) ? std::max (dtSeconds, 0.0) : 0.0;
    // From 0.2 with a target of 0.9, 0.1 s later: 0.2 + 0.8 / 0.4 × 0.1 = 0.4. A step longer than
    // 0.4 s would pass 1, hence the cap.
    if (shown <= target && shown != 0)
        return { std::min (shown + (1 - shown) / fallTimeConstant * dt, 1.0), fallDurationMs };
    return { target, snapDurationMs };
}

double barHeight (double shown, double areaHeight, double scale) noexcept
{
    const double usable = areaHeight - barHeadroom * scale;
    const double height = (1 - shown) * usable;
    return std::isfinite (height) ? std::max (height, 0.0) : 0.0;
}

BarColours barColoursFor (double target) noexcept
{
    if (target == 0)
        return BarColours::clip;
    return target < 0.25 ? BarColours::hot : BarColours::normal;
}

std::vector<ColourStop> gradientStops (BarColours colours)
{
    const juce::Colour red (palette::meterRed), amber (palette::meterAmber), green (palette::meterGreen);
    switch (colours)
    {
        case BarColours::clip: return { { 0, red }, { 0.25, amber }, { 1, green } };
        case BarColours::hot: return { { 0, amber }, { 0.25, green }, { 1, green } };
        case BarColours::normal: break;
    }
    return { { 0, green }, { 1, green } };
}

juce::ColourGradient barGradient (BarColours colours, juce::Rectangle<float> litBar)
{
    const auto stops = gradientStops (colours);
    juce::ColourGradient gradient (stops.front().colour, litBar.getX(), litBar.getY(), stops.back().colour,
                                   litBar.getX(), litBar.getBottom(), false);
    // The constructor took the first and last stops, so only those between are added; with two
    // stops there are none.
    for (size_t i = 1; i + 1 < stops.size(); ++i)
        gradient.addColour (stops[i].position, stops[i].colour);
    return gradient;
}

std::optional<juce::Colour> solidColour (BarColours colours)
{
    const auto stops = gradientStops (colours);
    const auto alike = std::all_of (stops.begin(), stops.end(), [&stops] (const ColourStop& s) { return s.colour == stops.front().colour; });
    return alike ? std::optional (stops.front().colour) : std::nullopt;
}

int clipHoldMs (int choice) noexcept
{
    switch (choice)
    {
        case 2: return 3500;
        case 3: return 10000;
        default: return 1000;
    }
}

bool ClipHold::build (double target, std::int64_t now, int holdMs) noexcept
{
    // A new clip replaces the end, even with a shorter hold. At 5000 with 3500 ms, held is true up
    // to 8499 and false from 8500.
    if (target == 0)
        endsAt = now + holdMs;
    return target <= 0 || held (now);
}

double HeightAnimation::at (std::int64_t now) const noexcept
{
    // Comes first so that a duration of 0 never reaches the division below.
    if (durationMs <= 0 || now >= start + durationMs)
        return to;
    if (now <= start)
        return from;
    const double t = static_cast<double> (now - start) / durationMs;
    return from + (to - from) * t;
}
} // namespace meter
