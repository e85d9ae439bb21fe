#pragma once

// The card of a dialog: a soft shadow 8 pixels below it (blur 20, neither scaled), a black border
// and the card's colour inside it, all with rounded corners. Message thread (paint).

#include <juce_graphics/juce_graphics.h>

namespace dialog_card
{
// `corner` and `border` in pixels; the inner colour's corners are the border less round.
void paint (juce::Graphics& g, juce::Rectangle<float> card, float corner, float border, juce::Colour colour);
}
