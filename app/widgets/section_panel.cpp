/*
 * Fills and outlines one rounded box. Gradient and border both take the box from boxOf, so their
 * edges agree, and paint draws the border last, or the fill would cover its inner half.
 */
#include "widgets/section_panel.h"

#include "style/size.h"

namespace section_panel
{
namespace
{
// At least one pixel: at a uiScale of 0.5 the scaled width is 0.5, and 1 is used.
float border() { return std::max (1.0f, StSize::scaled (borderWidth)); }
// The rounded box the border is drawn on, half the border inside the area.
juce::Rectangle<float> boxOf (juce::Rectangle<float> area) { return area.reduced (border() / 2.0f); }
} // namespace

void paintGradient (juce::Graphics& g, juce::Rectangle<float> area, float radius, float opacity)
{
    const auto box = boxOf (area);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (topColour).withMultipliedAlpha (opacity), box.getY(),
                                                       juce::Colour (bottomColour).withMultipliedAlpha (opacity), box.getBottom()));
    g.fillRoundedRectangle (box, StSize::scaled (radius));
}

void paintBorder (juce::Graphics& g, juce::Rectangle<float> area, float radius)
{
    g.setColour (juce::Colours::black);
    // The stroke runs half to each side of the box, so its outer edge meets the edge of the area.
    g.drawRoundedRectangle (boxOf (area), StSize::scaled (radius), border());
}

void paint (juce::Graphics& g, juce::Rectangle<float> area, float radius)
{
    paintGradient (g, area, radius);
    paintBorder (g, area, radius);
}
} // namespace section_panel
