/*
 * Places the parts of a two-bar level meter and paints its fixed artwork, from a table of design
 * units scaled to pixels at each call. LevelMeter, the base, asks for the areas and corners and
 * moves the bars inside them. Labels and scales hang at fixed distances from the top, while bars
 * and mute covers stand on the row's bottom and so follow the height.
 */
#include "widgets/lr_gradient_progress_bar.h"

#include "resource/messages.h"
#include "style/palette.h"
#include "style/size.h"
#include "style/text.h"
#include "widgets/asset_image.h"
#include "widgets/meter_painting.h"

#include <algorithm>

namespace
{
// design units: gap 22, label 16, gap 10, left bar 30, gap 13, middle scale 31, gap 13, right bar 30,
// gap 10, label 16
constexpr double leftLabelX = 22, leftBarX = 48, middleX = 91, rightBarX = 135, rightLabelX = 175;
constexpr double columnWidth = 30, backgroundTop = 34;
// Insets count from the left edge of a 30 wide column, so 5 + 20 leaves 5 on the other side.
// Bottom gaps count upwards from the row's bottom.
constexpr double barInset = 5, barWidth = 20, barBottomGap = 52.5, barCornerRadius = 1;
constexpr double ledTop = 37.5, ledHeight = 4;
constexpr double coverInset = 3.8, coverWidth = 22, coverBottomGap = 50.5, coverCornerRadius = 2;
constexpr double labelScaleTop = 47.5, labelScaleWidth = 16, labelScaleHeight = 530;
constexpr double labelGap = 15, labelWidth = 15, labelSize = 24;
const juce::Rectangle<double> midScaleBox { middleX + 11, 69.6, 8, 486 }, scaleNumberBox { middleX, 38.8, 31, 548 };
const juce::Colour labelColour (palette::dimText);

constexpr auto s = &StSize::scaled;
float barX (bool rightChannel) { return s (rightChannel ? rightBarX : leftBarX); }
float labelX (bool rightChannel) { return s (rightChannel ? rightLabelX : leftLabelX); }
double labelBottom() { return labelScaleTop + labelScaleHeight + labelGap + labelSize; }
}

LRGradientProgress::LRGradientProgress (double leftValue, double rightValue, double height, std::string key, Clock meterClock)
    : LevelMeter (leftValue, rightValue, height, std::move (key), std::move (meterClock))
{
    // Set here because the base constructor cannot call getPreferredBounds, which is pure virtual
    // there.
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

float LRGradientProgress::rowHeight() const { return static_cast<float> (getBarAreaHeight()) + s (rowExtra); }

juce::Rectangle<int> LRGradientProgress::getPreferredBounds() const
{
    // The labels end at 47.5 + 530 + 15 + 24 = 616.5 design units whatever the height, so the row
    // alone is not enough: at scale 1 a bar area of 547 gives a row of 603 but bounds of 191 ×
    // 617.
    const auto height = std::max ({ rowHeight(), s (labelBottom()), s (scaleNumberBox.getBottom()) });
    return { 0, 0, juce::roundToInt (std::ceil (s (designWidth))), juce::roundToInt (std::ceil (height)) };
}

// The bar grows from 52.5 above the row's bottom; it is drawn inside its background only (a
// full-scale bar would otherwise reach above the background's top).
juce::Rectangle<float> LRGradientProgress::barArea (bool rightChannel) const
{
    // At scale 1 and a bar area of 547 the bar runs from 34 to 603 - 52.5 = 550.5. An area under
    // 30.5 would put the bottom above the top, hence the floor of 0.
    const auto top = s (backgroundTop), bottom = rowHeight() - s (barBottomGap);
    return { barX (rightChannel) + s (barInset), top, s (barWidth), std::max (bottom - top, 0.0f) };
}

juce::Rectangle<float> LRGradientProgress::ledArea (bool rightChannel) const
{
    return { barX (rightChannel) + s (barInset), s (ledTop), s (barWidth), s (ledHeight) };
}

juce::Rectangle<float> LRGradientProgress::coverArea (bool rightChannel) const
{
    // As high as the whole bar area and ending 2 design units below the bar: 5.5 to 552.5 for an
    // area of 547 at scale 1, which takes in the LED at 37.5.
    const auto height = static_cast<float> (getBarAreaHeight());
    return { barX (rightChannel) + s (coverInset), rowHeight() - s (coverBottomGap) - height, s (coverWidth), height };
}

juce::Rectangle<float> LRGradientProgress::labelArea (bool rightChannel) const
{
    const auto x = labelX (rightChannel) + s ((labelScaleWidth - labelWidth) / 2);
    return { x, s (labelScaleTop + labelScaleHeight + labelGap), s (labelWidth), s (labelSize) };
}

float LRGradientProgress::barCorner() const { return s (barCornerRadius); }
float LRGradientProgress::coverCorner() const { return s (coverCornerRadius); }
juce::String LRGradientProgress::artworkVariant() const { return tr ("L") + tr ("R") + interfaceFontFamily(); }

void LRGradientProgress::paintArtwork (juce::Graphics& g) const
{
    // Already in pixels: passing it through s would scale it twice.
    const auto height = static_cast<float> (getBarAreaHeight());
    const TextStyle labelStyle { labelColour, s (labelSize), interfaceFontFamily() };
    for (const bool rightChannel : { false, true })
    {
        asset_image::draw (g, rightChannel ? "assets/images/level meter scale right.png" : "assets/images/level meter scale left.png",
                           { labelX (rightChannel), s (labelScaleTop), s (labelScaleWidth), s (labelScaleHeight) });
        drawText (g, tr (rightChannel ? "R" : "L"), labelStyle, labelArea (rightChannel), juce::Justification::centredTop, 1);
        asset_image::draw (g, "assets/images/level meter bg2.png", { barX (rightChannel), s (backgroundTop), s (columnWidth), height });
    }
    asset_image::draw (g, "assets/images/scale number.png", meter_painting::scaledBox (scaleNumberBox));
    asset_image::draw (g, "assets/images/level meter scale mid.png", meter_painting::scaledBox (midScaleBox));
}
