/*
 * Fills a rounded box with a vertical gradient and strokes its edge, scaling the radius and the
 * border but taking the area as given.
 */
#include "widgets/section_panel.h"

#include "style/size.h"

namespace section_panel
{
void paint (juce::Graphics& g, juce::Rectangle<float> area, float radius)
{
    const auto border = std::max (1.0f, StSize::scaled (borderWidth));
    // A stroke straddles its path, so the inset of half a border keeps it inside the area.
    const auto box = area.reduced (border / 2.0f);
    const auto corner = StSize::scaled (radius);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (topColour), box.getY(), juce::Colour (bottomColour), box.getBottom()));
    g.fillRoundedRectangle (box, corner);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (box, corner, border);
}
} // namespace section_panel
