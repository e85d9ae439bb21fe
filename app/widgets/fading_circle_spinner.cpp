/*
 * Draws the dots from the clock alone: each timer tick asks for a repaint, and paint derives every
 * opacity from the time since construction, so late or dropped frames do not slow the cycle.
 */
#include "widgets/fading_circle_spinner.h"

#include <cmath>

namespace
{
constexpr double peakAt = 0.4, riseFrom = 0.39;
constexpr int frameHz = 60;
}

// A cycle of at least 1 ms keeps the division in cycleNow away from zero.
FadingCircleSpinner::FadingCircleSpinner (float side, juce::Colour dotColour, int cycle)
    : size (side), colour (dotColour), cycleMs (juce::jmax (1, cycle)), startMs (juce::Time::getMillisecondCounterHiRes())
{
    setInterceptsMouseClicks (false, false);
    setSize (juce::roundToInt (size), juce::roundToInt (size));
    startTimerHz (frameHz);
}

FadingCircleSpinner::~FadingCircleSpinner() { stopTimer(); }

float FadingCircleSpinner::dotOpacity (int dot, double cycle) noexcept
{
    if (! std::isfinite (cycle))
        return 0;
    // fmod keeps the sign of its first argument, hence the wrap below. Dot 6 at cycle 0.25 gives
    // -0.25, wrapped to 0.75, and an opacity of 0.25 / 0.6, about 0.42.
    auto phase = std::fmod (cycle - static_cast<double> (dot) / dotCount, 1.0);
    if (phase < 0)
        phase += 1;
    if (phase < riseFrom)
        return 0;
    // A short ramp over 1 % of the cycle instead of a jump to full opacity.
    if (phase < peakAt)
        return static_cast<float> ((phase - riseFrom) / (peakAt - riseFrom));
    return static_cast<float> ((1 - phase) / (1 - peakAt));
}

juce::Point<float> FadingCircleSpinner::dotCentre (int dot, float side) noexcept
{
    // Pulled in by half a dot so that the dots touch the square's edge without crossing it.
    const auto radius = side / 2 - dotDiameter (side) / 2;
    const auto angle = juce::MathConstants<float>::twoPi * static_cast<float> (dot) / dotCount;
    return { side / 2 + radius * std::sin (angle), side / 2 - radius * std::cos (angle) };
}

double FadingCircleSpinner::cycleNow() const
{
    return std::fmod ((juce::Time::getMillisecondCounterHiRes() - startMs) / cycleMs, 1.0);
}

void FadingCircleSpinner::paint (juce::Graphics& g)
{
    const auto cycle = cycleNow();
    const auto diameter = dotDiameter (size);
    const auto origin = juce::Point<float> ((getWidth() - size) / 2, (getHeight() - size) / 2);
    for (int dot = 0; dot < dotCount; ++dot)
    {
        g.setColour (colour.withMultipliedAlpha (dotOpacity (dot, cycle)));
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (origin + dotCentre (dot, size)));
    }
}
