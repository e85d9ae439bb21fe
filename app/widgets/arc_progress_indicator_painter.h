#pragma once

// The value arc of the knobs: one arc of the ellipse inscribed in the painted box, from the start
// angle over the sweep (JUCE angles: radians clockwise from 12 o'clock), not joined to the centre,
// stroked 4 * uiScale wide with round caps. UI thread.

#include <juce_graphics/juce_graphics.h>

#include "style/palette.h"

struct ArcProgressIndicatorPainter
{
    juce::Colour colour { palette::light };
    double startAngle = 0;
    double sweepAngle = 0;

    void paint (juce::Graphics& g, juce::Rectangle<float> box, float scale) const;
};
