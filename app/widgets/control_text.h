#pragma once

// The text looks and the scale the value controls read when they lay out and paint. UI thread.

#include <juce_graphics/juce_graphics.h>

namespace control_text
{
enum class Style { small, small1, supersmall, ultrasmall };

struct Look
{
    juce::Font font;
    juce::Colour colour;
};

float scale();
Look look (Style style);
// A caption in the interface font (the translation of "RobotoCondensed") at a design size.
juce::Font captionFont (float designSize);
juce::String translate (const juce::String& key);
bool isChineseInterface();

// Draws one line, clipped to `area`, in the look's font and colour.
void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const Look& look,
           juce::Justification justification = juce::Justification::centred);
}
