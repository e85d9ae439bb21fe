#pragma once

#include <juce_graphics/juce_graphics.h>

#include "style/palette.h"

// The small pointer under the settings menu: a triangle 40 wide and 40 high (design units times
// the scale) with its point at the bottom centre, in the menu's colour, drawn from the origin it
// is given whatever the size of its box. Message thread (paint).
struct TrianglePainter
{
    static constexpr juce::uint32 colour = palette::panel;

    // The closed path (20, 40) -> (0, 0) -> (40, 0), times `scale`, from `origin`.
    static juce::Path path (juce::Point<float> origin, double scale);

    static void paint (juce::Graphics& g, juce::Point<float> origin, double scale);
};
