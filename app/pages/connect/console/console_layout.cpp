/*
 * Turns the window's area and the scale into pixel rectangles for the console's sections. Widths
 * are summed in design units first, then each row is centred by its total, and positions run from
 * left to right through x.
 */
#include "pages/connect/console/console_layout.h"

#include <cmath>

namespace
{
constexpr float margin = 21.4f, rowGap = 8.0f;
constexpr float sectionGap = 11.0f, insertGap = 10.0f;
constexpr float stripWidth = 232.0f, stripGap = 11.0f, stripHeight = 1072.0f;
constexpr float insertWidth = 792.0f, insertHeight = 400.0f;
constexpr float playbackWidth = 232.0f * 2.0f + 10.0f, playbackHeight = 660.0f;
constexpr float reverbWidth = 304.0f;
constexpr float busWidth = 248.0f;
constexpr float statusWidth = 1342.0f, barHeight = 80.0f, settingGap = 8.0f, settingWidth = 186.0f;
} // namespace

ConsoleLayout consoleLayout (juce::Rectangle<float> window, double scale)
{
    // A zero, negative or non-finite scale becomes 0, which gives every section an empty rectangle
    // instead of passing bad numbers on.
    const auto s = std::isfinite (scale) && scale > 0.0 ? static_cast<float> (scale) : 0.0f;
    const auto inner = window.reduced (margin * s);

    const auto inputWidth = stripWidth * 2.0f + stripGap;
    const auto lowerRowWidth = playbackWidth + sectionGap + reverbWidth;
    // The wider of the two stacked rows sets the middle column: 792 against 474 + 11 + 304 = 789.
    // The top row is then 475 + 11 + 792 + 11 + 248 = 1537 units, the bottom row 1342 + 8 + 186 =
    // 1536.
    const auto middleWidth = std::max (insertWidth, lowerRowWidth);
    const auto topRowWidth = inputWidth + sectionGap + middleWidth + sectionGap + busWidth;
    const auto bottomRowWidth = statusWidth + settingGap + settingWidth;

    ConsoleLayout layout;
    auto x = inner.getCentreX() - topRowWidth * s / 2.0f;
    const auto top = inner.getY();
    layout.inputChannel = { x, top, inputWidth * s, stripHeight * s };
    x += (inputWidth + sectionGap) * s;
    layout.insertEffect = { x, top, insertWidth * s, insertHeight * s };
    // Starts 410 units down and ends at 1070, 2 units above the bottom of the 1072-unit strips.
    const auto lowerTop = top + (insertHeight + insertGap) * s;
    layout.playBackChannel = { x, lowerTop, playbackWidth * s, playbackHeight * s };
    layout.reverb = { x + (playbackWidth + sectionGap) * s, lowerTop, reverbWidth * s, playbackHeight * s };
    x += (middleWidth + sectionGap) * s;
    layout.busController = { x, top, busWidth * s, stripHeight * s };

    // Measured from the strips, the tallest part of the top row: 1072 + 8 = 1080 units below its
    // top.
    const auto bottomTop = top + (stripHeight + rowGap) * s;
    const auto bottomLeft = inner.getCentreX() - bottomRowWidth * s / 2.0f;
    layout.statusBar = { bottomLeft, bottomTop, statusWidth * s, barHeight * s };
    layout.setting = { bottomLeft + (statusWidth + settingGap) * s, bottomTop, settingWidth * s, barHeight * s };
    return layout;
}
