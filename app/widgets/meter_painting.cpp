/*
 * Turns a bar's height, colours and box into one fill, and draws the LED and the cover as plain
 * filled shapes. paintBar works out the lit rectangle first; that rectangle sets both the span of
 * the gradient and the shape that is filled.
 */
#include "widgets/meter_painting.h"

#include <algorithm>

#include "style/palette.h"
#include "style/size.h"

namespace meter_painting
{
namespace
{
const juce::Colour ledColour (palette::meterLed);
const juce::Colour muteColour (palette::meterMute);
}

juce::Rectangle<float> scaledBox (juce::Rectangle<double> design)
{
    return { StSize::scaled (design.getX()), StSize::scaled (design.getY()), StSize::scaled (design.getWidth()),
             StSize::scaled (design.getHeight()) };
}

void paintBar (juce::Graphics& g, juce::Rectangle<float> barArea, double height, meter::BarColours colours, float corner)
{
    // With a bar from y 10 to 210 and a height of 50, the lit part starts at 160.
    const auto lit = barArea.withTop (barArea.getBottom() - static_cast<float> (std::min<double> (height, barArea.getHeight())));
    if (lit.getHeight() <= 0 || lit.getWidth() <= 0)
        return;
    if (const auto solid = meter::solidColour (colours))
        g.setColour (*solid);
    else
        g.setGradientFill (meter::barGradient (colours, lit));
    // Half the lit height caps the radius: a lit part 4 high with a corner of 6 gets 2.
    if (corner > 0)
        g.fillRoundedRectangle (lit, std::min (corner, lit.getHeight() / 2));
    else // the part that the repaint shows: the renderer goes through every row it is given
        g.fillRect (lit.getIntersection (g.getClipBounds().toFloat()));
}

void paintLed (juce::Graphics& g, juce::Rectangle<float> led)
{
    g.setColour (ledColour);
    g.fillRect (led);
}

void paintMuteCover (juce::Graphics& g, juce::Rectangle<float> cover, float corner)
{
    g.setColour (muteColour);
    g.fillRoundedRectangle (cover, corner);
}
}
