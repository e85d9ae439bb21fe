#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the connect screen's parts stand, in pixels, for the current uiScale. Pure functions.
namespace connect_layout
{
// The design window (1582 x 1204 times uiScale), centred in `area`.
juce::Rectangle<float> designWindow (juce::Rectangle<float> area);

// A box of design size w x h, horizontally centred in `column`, `top` pixels down.
juce::Rectangle<float> centredBox (juce::Rectangle<float> column, float top, double w, double h);

// A design length in pixels.
float px (double designUnits);
} // namespace connect_layout
