#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

// Where the three lamps of the status bar (1342 x 80 design units times the scale) and their texts
// lie, in pixels inside the bar: one row from the left, each lamp 52 x 52 followed by its text
// (`textWidths`, in pixels, the texts' widths). Pure.
struct StatusBarLayout
{
    std::array<juce::Rectangle<float>, 3> lamps;
    std::array<juce::Rectangle<float>, 3> texts;
};

StatusBarLayout statusBarLayout (juce::Rectangle<float> bar, double scale, const std::array<float, 3>& textWidths);
