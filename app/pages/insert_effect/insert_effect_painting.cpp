/*
 * Draws the panel's background, title, tabs, channel switch and Reset button from the state passed
 * in, keeping none of its own. The paint functions that place several parts ask
 * insert_effect_layout for the boxes with the same scale, so drawing and layout share one set of
 * measures. Widgets call these from their paint callbacks.
 */
#include "pages/insert_effect/insert_effect_painting.h"

#include "pages/insert_effect/insert_effect_layout.h"
#include "resource/messages.h"
#include "style/palette.h"
#include "style/text.h"
#include "widgets/asset_image.h"

namespace insert_effect_painting
{
namespace
{
// Corner radii and the text size are design units and are multiplied by scale where they are used.
constexpr juce::uint32 shownTabColour = palette::shownTab, otherTabColour = palette::panel, resetColour = palette::raised;
constexpr float tabCorner = 8, resetCorner = 6, resetTextSize = 28;

// The image's own proportions fitted into `area`, centred.
void drawFitted (juce::Graphics& g, const char* name, juce::Rectangle<float> area)
{
    // An image that cannot be had is left out, and the rest of the page is still drawn.
    const auto* drawable = asset_image::drawable (name);
    if (drawable == nullptr)
        return;
    const auto own = asset_image::ownArea (*drawable);
    // An empty source has no proportions to fit.
    if (own.isEmpty())
        return;
    // The image is scaled evenly until it touches two sides: 200 x 100 in a 100 x 100 area becomes
    // 100 x 50, starting 25 from the top.
    const auto fitted = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                            .appliedTo (own, area);
    asset_image::draw (g, name, fitted);
}
} // namespace

void paintPage (juce::Graphics& g, juce::Rectangle<float> panel, bool micPage, float scale)
{
    // The order matters, as the second image is drawn over the first.
    drawFitted (g, micPage ? "assets/images/insert_effect_bg2.png" : "assets/images/insert_effect_bg4.png", panel);
    drawFitted (g, micPage ? "assets/images/insert_effect_bg1.png" : "assets/images/insert_effect_bg3.png", panel);

    const auto l = insert_effect_layout::pageLayout (micPage, scale);
    const juce::String title = micPage ? "MIC 1" : "LINE/INST 2";
    const auto style = StandardTextStyle::body();
    // The box is measured from the title itself, with two pixels to spare in width, since the two
    // titles differ in length.
    const auto titleBox = juce::Rectangle<float> (l.title.x, l.title.y, textWidth (title, style) + 2, style.fontSize * style.height);
    drawText (g, title, style, titleBox, juce::Justification::topLeft, 1);
    asset_image::draw (g, "assets/images/module_dividing_line.png", l.dividingLine);
}

void paintTab (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, bool shown, float scale)
{
    g.setColour (juce::Colour (shown ? shownTabColour : otherTabColour));
    g.fillRoundedRectangle (area, tabCorner * scale);
    const auto l = insert_effect_layout::tabLayout (area, scale);
    asset_image::draw (g, shown ? "assets/images/module_on.png" : "assets/images/module_off.png", l.marker);
    drawText (g, label, shown ? StandardTextStyle::body() : StandardTextStyle::body1(), l.label, juce::Justification::centredLeft, 1);
}

void paintChannelSwitch (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name)
{
    drawText (g, name, StandardTextStyle::body1(), area, juce::Justification::centred, 1);
}

void paintReset (juce::Graphics& g, juce::Rectangle<float> area, float scale)
{
    g.setColour (juce::Colour (resetColour));
    g.fillRoundedRectangle (area, resetCorner * scale);
    const auto l = insert_effect_layout::resetLayout (area, scale);
    asset_image::draw (g, "assets/images/module_btn_reset.png", l.icon);
    // Built at each paint, so the font family and the scale are the current ones.
    const TextStyle style { juce::Colour (palette::light), resetTextSize * scale, interfaceFontFamily() };
    drawText (g, tr ("Reset"), style, l.text, juce::Justification::centredLeft, 1);
}
} // namespace insert_effect_painting
