/*
 * Lays out and draws the fixed parts of a two-bar meter, while LevelMeter holds the bar area's
 * height. The area functions answer in component coordinates for either channel, and all start
 * from columnX, so a bar, its LED and its cover move together. Design units are scaled at each
 * call, whereas the bar area's height is already in pixels and must not be scaled again.
 */
#include "widgets/qz_gradient_progress_bar.h"

#include "style/size.h"
#include "widgets/asset_image.h"
#include "widgets/meter_painting.h"

#include <algorithm>

namespace
{
// design units: the row is gap 6, left bar 13, right bar 13, gap 2, scale 12, gap 8, numbers 42
constexpr double leftColumn = 6, columnWidth = 13, scaleX = 34, numbersX = 54;
constexpr double barInset = 3, barWidth = 6, barBottomGap = 3;
constexpr double ledTop = 2, ledHeight = 4, coverWidth = 11, coverCornerRadius = 4;
const juce::Rectangle<double> scaleBox { scaleX, 22, 12, 290 }, numbersBox { numbersX, 12, 42, 306 };

constexpr auto s = &StSize::scaled;
// The left column starts at 6 and the right one at 6 + 13 = 19 design units.
float columnX (bool rightChannel) { return s (leftColumn + (rightChannel ? columnWidth : 0)); }
}

QZGradientProgress::QZGradientProgress (double leftValue, double rightValue, double height, std::string key, Clock meterClock)
    : LevelMeter (leftValue, rightValue, height, std::move (key), std::move (meterClock))
{
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

juce::Rectangle<int> QZGradientProgress::getPreferredBounds() const
{
    // The tallest part decides: at scale 1 a bar area of 304 gives way to the numbers, which end
    // at 12 + 306 = 318.
    const auto height = std::max ({ getBarAreaHeight(), (double) s (scaleBox.getBottom()), (double) s (numbersBox.getBottom()) });
    return { 0, 0, juce::roundToInt (std::ceil (s (designWidth))), juce::roundToInt (std::ceil (height)) };
}

juce::Rectangle<float> QZGradientProgress::barArea (bool rightChannel) const
{
    const auto bottom = static_cast<float> (getBarAreaHeight()) - s (barBottomGap);
    // At scale 1 and a height of 304 the bar runs from 0 to 301; the max keeps a very low meter
    // from getting a negative height.
    return { columnX (rightChannel) + s (barInset), 0, s (barWidth), std::max (bottom, 0.0f) };
}

juce::Rectangle<float> QZGradientProgress::ledArea (bool rightChannel) const
{
    return { columnX (rightChannel) + s (barInset), s (ledTop), s (barWidth), s (ledHeight) };
}

juce::Rectangle<float> QZGradientProgress::coverArea (bool rightChannel) const
{
    return { columnX (rightChannel), 0, s (coverWidth), static_cast<float> (getBarAreaHeight()) };
}

float QZGradientProgress::coverCorner() const { return s (coverCornerRadius); }

void QZGradientProgress::paintArtwork (juce::Graphics& g) const
{
    const auto height = static_cast<float> (getBarAreaHeight());
    for (const bool rightChannel : { false, true })
        asset_image::draw (g, "assets/images/level meter bg.png", { columnX (rightChannel), 0, s (columnWidth), height });
    asset_image::draw (g, "assets/images/level meter scale.png", meter_painting::scaledBox (scaleBox));
    asset_image::draw (g, "assets/images/level meter number.png", meter_painting::scaledBox (numbersBox));
}
