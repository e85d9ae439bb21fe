#pragma once

// Painting of the level meters' parts that both meters share: a lit bar, the clip LED and the
// mute cover. Pure painting: the caller gives the geometry in pixels.

#include <juce_graphics/juce_graphics.h>

#include "widgets/meter_ballistics.h"

namespace meter_painting
{
// A box in design units at the current uiScale.
juce::Rectangle<float> scaledBox (juce::Rectangle<double> design);

// The lit part of a bar: `height` pixels up from the bottom of `barArea` (never above its top),
// in the gradient of `colours` over the lit part, with rounded corners of `corner`.
void paintBar (juce::Graphics& g, juce::Rectangle<float> barArea, double height, meter::BarColours colours, float corner);

void paintLed (juce::Graphics& g, juce::Rectangle<float> led);

// The grey box over a muted channel's bar and LED.
void paintMuteCover (juce::Graphics& g, juce::Rectangle<float> cover, float corner);
}
