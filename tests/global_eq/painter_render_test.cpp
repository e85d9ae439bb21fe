// The curve painter on a canvas: where the summed response is drawn, and a gap where it leaves the
// window. The PNG goes under the build tree (tests/global_eq/snapshots).
#include "widgets/qz_globalEQPainter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui_driver.h"

namespace
{
using testing_support::hasColourNear;
const juce::Colour curveColour (QZGlobalEQPainter::strokeColour);

juce::Image render (const global_eq::EqBands& bands)
{
    juce::Image image (juce::Image::ARGB, 540, 280, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF1B1C1D));
    g.addTransform (juce::AffineTransform::translation (10, 6));
    QZGlobalEQPainter (518.1f, 265.2f, 2.0f).paint (g, bands);
    return image;
}

// A 7 x 7 probe around a canvas point.
juce::Rectangle<int> around (double x, double y) { return { int (x + 10) - 3, int (y + 6) - 3, 7, 7 }; }
double canvasX (double f) { return std::log10 (f / 20) / 3 * 518.1; }
double canvasY (double dB) { return (1 - (dB + 25) / 50) * 265.2; }

TEST (QZGlobalEQPainter, DrawsTheSummedResponseWithAGapOutsideTheWindow)
{
    const auto flat = render ({ 20, 0, 1000, 0.71, 0, 5000, 0 });
    for (double f : { 20.5, 100.0, 1000.0, 19500.0 })
        EXPECT_TRUE (hasColourNear (flat, around (canvasX (f), canvasY (0)), curveColour, 40)) << f;
    EXPECT_FALSE (hasColourNear (flat, around (canvasX (1000), canvasY (12)), curveColour, 60));

    const auto shaped = render ({ 100, -6, 1000, 2.0, 12, 8000, 20 });
    testing_support::savePng (shaped, "global_eq", "painter_shaped");
    EXPECT_TRUE (hasColourNear (shaped, around (canvasX (1000), canvasY (12)), curveColour, 40));
    EXPECT_FALSE (hasColourNear (shaped, around (canvasX (1000), canvasY (0)), curveColour, 60));

    // low and mid at +20 dB on one frequency pass +25.5 dB: no stroke at the top edge there
    const auto clipped = render ({ 1000, 20, 1000, 0.71, 20, 5000, 0 });
    testing_support::savePng (clipped, "global_eq", "painter_gap");
    EXPECT_FALSE (hasColourNear (clipped, { int (canvasX (1000)) + 10 - 2, 0, 5, 280 }, curveColour, 60));
    EXPECT_TRUE (hasColourNear (clipped, { 8, 0, 8, 280 }, curveColour, 60));
    EXPECT_TRUE (hasColourNear (clipped, { 520, 0, 20, 280 }, curveColour, 60));
}
} // namespace
