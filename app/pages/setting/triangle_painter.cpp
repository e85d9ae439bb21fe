/*
 * Builds the menu's pointer as a closed path and fills it; the origin is the triangle's top left
 * corner.
 */
#include "pages/setting/triangle_painter.h"

juce::Path TrianglePainter::path (juce::Point<float> origin, double scale)
{
    // At scale 0.5 and origin (100, 10) the tip lies at (110, 30).
    const auto s = static_cast<float> (scale);
    juce::Path triangle;
    triangle.startNewSubPath (origin + juce::Point<float> (20 * s, 40 * s));
    triangle.lineTo (origin);
    triangle.lineTo (origin + juce::Point<float> (40 * s, 0));
    triangle.closeSubPath();
    return triangle;
}

void TrianglePainter::paint (juce::Graphics& g, juce::Point<float> origin, double scale)
{
    g.setColour (juce::Colour (colour));
    g.fillPath (path (origin, scale)); // JUCE's paths are anti-aliased
}
