/*
 * Turns a window's logical size limits into the physical, whole-frame numbers that an X11 window
 * manager takes. frameSizeHints adds the border to the content's limits and scales the sums, then
 * passes the aspect range through ratioAsFraction, because the hints hold ratios as pairs of
 * integers. The functions keep no state, so the same input gives equal hints.
 */
#include "frame_size_hints.h"

#include <cmath>

namespace runner
{
namespace
{
constexpr int largestX11Size = 32767;

int physical (double logical, double scale)
{
    const auto pixels = logical * scale;
    // Clamping while still a double keeps the cast in range: a content maximum near the top of
    // int, scaled by 2, comes out as 32767. A size of 0 becomes 1.
    return std::isfinite (pixels) ? (int) juce::jlimit (1.0, (double) largestX11Size, std::round (pixels)) : 1;
}
} // namespace

FrameSizeHints frameSizeHints (juce::Rectangle<int> physicalFrame, juce::BorderSize<int> border,
                               const juce::ComponentBoundsConstrainer& content, bool resizable, double scale)
{
    if (! std::isfinite (scale) || scale <= 0.0)
        scale = 1.0;
    const auto frameSize = [&] (int contentWidth, int contentHeight) {
        return PixelSize { physical ((double) contentWidth + border.getLeftAndRight(), scale),
                           physical ((double) contentHeight + border.getTopAndBottom(), scale) };
    };

    FrameSizeHints hints;
    hints.frame = physicalFrame;
    hints.base = { physical (border.getLeftAndRight(), scale), physical (border.getTopAndBottom(), scale) };
    if (! resizable)
    {
        // Equal limits pin the size; the aspects stay 0 : 0.
        hints.minimum = hints.maximum = { juce::jlimit (1, largestX11Size, physicalFrame.getWidth()),
                                          juce::jlimit (1, largestX11Size, physicalFrame.getHeight()) };
        return hints;
    }
    hints.minimum = frameSize (content.getMinimumWidth(), content.getMinimumHeight());
    hints.maximum = frameSize (content.getMaximumWidth(), content.getMaximumHeight());
    const auto ratio = content.getFixedAspectRatio();
    if (! std::isfinite (ratio) || ratio <= 0.0)
        return hints;
    // A frame no higher than its border divides by zero in floating point, giving an infinity or
    // NaN that `known` filters out below.
    const auto shown = (double) (physicalFrame.getWidth() - hints.base.width) / (physicalFrame.getHeight() - hints.base.height);
    const auto fraction = [] (double r) {
        const auto [width, height] = ratioAsFraction (r, largestX11Size);
        return PixelSize { width, height };
    };
    const auto known = std::isfinite (shown) && shown > 0.0;
    // With a content ratio of 1.5 shown at 1.2, the range runs from 6 : 5 to 3 : 2.
    hints.minimumAspect = fraction (known ? std::min (ratio, shown) : ratio);
    hints.maximumAspect = fraction (known ? std::max (ratio, shown) : ratio);
    return hints;
}

std::pair<int, int> ratioAsFraction (double ratio, int largestTerm)
{
    if (! std::isfinite (ratio) || ratio <= 0.0)
        return { 0, 0 };
    largestTerm = std::max (1, largestTerm);
    // The convergents p / q of the continued fraction, while their terms fit.
    long long p = 1, q = 0, previousP = 0, previousQ = 1;
    // For 1.5 the first term 1 gives 1 / 1, and the rest, 2, gives (2 * 1 + 1) / (2 * 1 + 0) = 3 /
    // 2.
    for (auto rest = ratio; std::isfinite (rest);)
    {
        const auto whole = std::floor (rest);
        // Tested before the cast below, since a huge `whole` would not fit a long long.
        if (whole > largestTerm)
            break;
        const auto nextP = (long long) whole * p + previousP, nextQ = (long long) whole * q + previousQ;
        if (nextP > largestTerm || nextQ > largestTerm)
            break;
        previousP = std::exchange (p, nextP);
        previousQ = std::exchange (q, nextQ);
        const auto fraction = rest - whole;
        // What is left here is rounding error or zero; inverting it would add a huge false term or
        // divide by zero.
        if (fraction < 1e-9)
            break;
        rest = 1.0 / fraction;
    }
    if (q == 0) // a ratio larger than any fraction allows
        return { largestTerm, 1 };
    if (p == 0) // one smaller than any fraction allows
        return { 1, largestTerm };
    return { (int) p, (int) q };
}
} // namespace runner
