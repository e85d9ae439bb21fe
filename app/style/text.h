#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "style/fonts.h"
#include "style/palette.h"
#include "style/size.h"

// How a text is drawn: colour, font size (em, already scaled), family, line height as a
// multiple of the font size, and whether what overflows its box is clipped.
struct TextStyle
{
    juce::Colour color;
    float fontSize = 14.0f;
    juce::String fontFamily = fonts::robotoCondensed;
    float height = 1.0f;
    bool clip = true;
    bool bold = false;

    TextStyle withColor (juce::Colour c) const { auto s = *this; s.color = c; return s; }
    TextStyle withFontSize (float size) const { auto s = *this; s.fontSize = size; return s; }
    TextStyle withFontFamily (juce::String family) const { auto s = *this; s.fontFamily = std::move (family); return s; }

    // The font for drawing `text` (Chinese characters in a Latin family go to SourceHanSansCN).
    juce::Font fontFor (const juce::String& text) const;
};

// The named text styles, made anew at each read (their sizes follow uiScale); all in
// RobotoCondensed with line height 1.0, clipped.
struct StandardTextStyle
{
    static TextStyle body() { return make (palette::light, 28); }
    static TextStyle body1() { return make (palette::darkText, 28); }
    static TextStyle medium() { return make (palette::dimText, 28); }
    static TextStyle small() { return make (palette::dimText, 24); }
    static TextStyle small1() { return make (palette::light, 24); }
    static TextStyle supersmall() { return make (palette::light, 20); }
    static TextStyle ultrasmall() { return make (palette::paleText, 20); }

private:
    static TextStyle make (juce::uint32 argb, double designSize)
    {
        return { juce::Colour (argb), StSize::scaled (designSize) };
    }
};

// Draws `text` in `area`: wrapped at the area's width (at spaces, or anywhere in a word that does
// not fit), one line per font size × line height, at most `maxLines` lines, placed by
// `justification`, clipped to the area when the style says so. Nothing for a font size that is
// not a positive finite number.
void drawText (juce::Graphics& g, const juce::String& text, const TextStyle& style, juce::Rectangle<float> area,
               juce::Justification justification = juce::Justification::topLeft, int maxLines = 50);

// The width of `text` on one line in `style`.
float textWidth (const juce::String& text, const TextStyle& style);

// The application's text element: a text (empty when there is none) in a style, in at most
// 50 lines. It takes no mouse clicks (its parent does). Message thread.
class StText : public juce::Component
{
public:
    static constexpr int maxLines = 50;

    explicit StText (juce::String text = {}, TextStyle style = StandardTextStyle::body());

    void setText (const juce::String& newText);
    void setStyle (const TextStyle& newStyle);
    void setJustification (juce::Justification newJustification);

    const juce::String& getText() const noexcept { return text; }
    const TextStyle& getStyle() const noexcept { return style; }

    void paint (juce::Graphics& g) override;

private:
    juce::String text;
    TextStyle style;
    juce::Justification justification = juce::Justification::topLeft;
};
