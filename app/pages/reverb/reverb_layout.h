#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the parts of the reverb panel (304 x 660 design units times the scale) lie, in pixels
// inside it: the title, the box of the drop-down with the menu's button in it, and the knob
// centred below the box. `menu` and `knob` are the two controls' own sizes at this scale. Pure.
struct ReverbLayout
{
    juce::Rectangle<float> title;
    juce::Rectangle<float> menuBox; // 264 x 68
    juce::Rectangle<float> menu;
    juce::Rectangle<float> knob;
};

ReverbLayout reverbLayout (juce::Rectangle<float> panel, double scale, juce::Rectangle<float> menu,
                           juce::Rectangle<float> knob);
