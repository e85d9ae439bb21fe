#pragma once

// Images of the user interface: our own SVG artwork embedded in the library, looked up by the logical
// names the screens use ("assets/images/<folder>/<name>.png", which stands for <name>.svg) and
// rendered at the size in physical pixels at which it is shown, so it stays sharp at every window
// size. Rendered images are cached per name and size. UI thread only.

#include <juce_gui_basics/juce_gui_basics.h>

namespace asset_image
{
// The parsed artwork of a logical name, or null when there is none.
const juce::Drawable* drawable (const juce::String& logicalName);

// The artwork's own area (its view box, transparent margins included), for its proportions.
juce::Rectangle<float> ownArea (const juce::Drawable& art);

// The artwork rendered to fill width x height pixels (stretched to that box); an invalid image when
// the name has no artwork or the size is empty.
juce::Image render (const juce::String& logicalName, int width, int height);

// Draws the artwork stretched into `area` (in the coordinates of g), rendered at the physical pixel
// size that area has on the output. Draws nothing for a missing asset.
void draw (juce::Graphics& g, const juce::String& logicalName, juce::Rectangle<float> area, float opacity = 1.0f);
}
