/*
 * Supplies value controls with fonts and colours from a fixed table and draws their one-line
 * texts. Font heights in look() and captionFont() are multiplied by scale(), so a change there
 * reaches both. A caller gets a Look first and hands it to draw().
 */
#include "widgets/control_text.h"

namespace control_text
{
float scale() { return 1.0f; }

Look look (Style style)
{
    const auto s = scale();
    switch (style)
    {
        // withPointHeight replaces the 10.0f given to the constructor, so the height that counts
        // here is 24.
        case Style::small: return { juce::Font ("Roboto Condensed", 10.0f, juce::Font::plain).withPointHeight (24.0f * s), juce::Colour (0xFF9DA1A6) };
        case Style::small1: return { juce::Font ("Roboto Condensed", 10.0f, juce::Font::plain).withPointHeight (24.0f * s), juce::Colour (0xFFF5F7FA) };
        case Style::supersmall: return { juce::Font ("Roboto Condensed", 10.0f, juce::Font::plain).withPointHeight (20.0f * s), juce::Colour (0xFFF5F7FA) };
        case Style::ultrasmall: return { juce::Font ("Roboto Condensed", 10.0f, juce::Font::plain).withPointHeight (20.0f * s), juce::Colour (0xFFC8C9CC) };
    }
    // Reached only by a value outside the four enumerators; gives a default font and colour.
    return {};
}

juce::Font captionFont (float designSize) { return juce::Font ("Roboto Condensed", 10.0f, juce::Font::plain).withPointHeight (designSize * scale()); }
juce::String translate (const juce::String& key) { return key; }
bool isChineseInterface() { return false; }

void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const Look& l,
           juce::Justification justification)
{
    g.setFont (l.font);
    g.setColour (l.colour);
    g.drawText (text, area, justification, false);
}
}
