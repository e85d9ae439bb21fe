#pragma once

#include <juce_graphics/juce_graphics.h>

#include "pages/input_channel/strip_layout.h"

// What an input strip draws itself (its controls draw themselves): the panel, the dark well of
// the meter, the separator and the strip's name. Message thread (paint).
namespace input_strip
{
void paintStrip (juce::Graphics& g, const Layout& layout, const juce::String& name);
}
