/*
 * Stacks a shadow and two filled rounded boxes, so that the black one shows round the inner one as
 * a border.
 */
#include "widgets/dialog_card.h"

#include "style/palette.h"
#include "widgets/soft_shadow.h"

namespace dialog_card
{
void paint (juce::Graphics& g, juce::Rectangle<float> card, float corner, float border, juce::Colour colour)
{
    soft_shadow::draw (g, card, corner, juce::Colour (palette::shadow), { 0, 8 }, 20);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (card, corner);
    g.setColour (colour);
    // A corner of 8 and a border of 2 give an inner radius of 6; jmax stops at square corners.
    g.fillRoundedRectangle (card.reduced (border), juce::jmax (0.0f, corner - border));
}
} // namespace dialog_card
