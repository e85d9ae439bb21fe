/*
 * Lays out and paints wrapped text, and wraps the same routine in a component. StText::paint hands
 * its text, style and bounds to drawText, which gets its font from TextStyle::fontFor, as
 * textWidth does, so measuring and drawing agree on the family.
 */
#include "style/text.h"

#include <cmath>

juce::Font TextStyle::fontFor (const juce::String& text) const
{
    return fonts::font (fonts::familyForText (fontFamily, text), fontSize, bold);
}

void drawText (juce::Graphics& g, const juce::String& text, const TextStyle& style, juce::Rectangle<float> area,
               juce::Justification justification, int maxLines)
{
    const float lineHeight = style.fontSize * style.height;
    // A negative size times a negative height gives a positive product, so the font size is tested
    // by itself.
    if (text.isEmpty() || maxLines <= 0 || ! std::isfinite (lineHeight) || lineHeight <= 0 || style.fontSize <= 0)
        return;

    const auto font = style.fontFor (text);
    if (font.getHeight() <= 0)
        return;

    // The line box is the font size × line height; ascent and descent share it in proportion.
    const float baseline = font.getAscent() * lineHeight / font.getHeight();
    juce::GlyphArrangement glyphs;
    // JUCE places the first baseline and adds the last argument between lines. With a line height
    // of 30, a font height of 24 and an ascent of 18, the baseline lies 22.5 below the top and the
    // extra leading is 6.
    glyphs.addJustifiedText (font, text, area.getX(), area.getY() + baseline, area.getWidth(),
                             justification.getOnlyHorizontalFlags(), lineHeight - font.getHeight());
    if (glyphs.getNumGlyphs() == 0)
        return;

    const float lastBaseline = area.getY() + baseline + static_cast<float> (maxLines - 1) * lineHeight;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        // The half line of tolerance keeps rounding in the baselines from dropping the last
        // permitted line.
        if (glyphs.getGlyph (i).getBaselineY() > lastBaseline + lineHeight * 0.5f)
        {
            glyphs.removeRangeOfGlyphs (i, -1);
            break;
        }
    }

    const int glyphCount = glyphs.getNumGlyphs();
    const float lastLine = glyphCount > 0 ? glyphs.getGlyph (glyphCount - 1).getBaselineY() : area.getY() + baseline;
    // Counted after the cut, so dropped lines take no room. Two lines of 30 in a height of 100
    // leave 40 spare, and centring moves them down 20; text taller than the area gives a negative
    // spare and moves up.
    const float lines = std::round ((lastLine - (area.getY() + baseline)) / lineHeight) + 1.0f;
    const float spare = area.getHeight() - lines * lineHeight;
    if (justification.testFlags (juce::Justification::verticallyCentred))
        glyphs.moveRangeOfGlyphs (0, -1, 0, spare * 0.5f);
    else if (justification.testFlags (juce::Justification::bottom))
        glyphs.moveRangeOfGlyphs (0, -1, 0, spare);

    const juce::Graphics::ScopedSaveState saved (g);
    if (style.clip)
        g.reduceClipRegion (area.getSmallestIntegerContainer());
    g.setColour (style.color);
    glyphs.draw (g);
}

float textWidth (const juce::String& text, const TextStyle& style)
{
    return style.fontFor (text).getStringWidthFloat (text);
}

StText::StText (juce::String initialText, TextStyle initialStyle)
    : text (std::move (initialText)), style (std::move (initialStyle))
{
    setInterceptsMouseClicks (false, false);
}

void StText::setText (const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    repaint();
}

void StText::setStyle (const TextStyle& newStyle)
{
    style = newStyle;
    repaint();
}

void StText::setJustification (juce::Justification newJustification)
{
    justification = newJustification;
    repaint();
}

void StText::paint (juce::Graphics& g)
{
    drawText (g, text, style, getLocalBounds().toFloat(), justification, maxLines);
}
