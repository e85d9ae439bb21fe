// The meters as drawn: pixel probes on snapshots; the PNGs go under the build tree
// (tests/meters/snapshots) for a look.
#include "resource/buttonState.h"
#include "style/ui_scale.h"
#include "ui_driver.h"
#include "widgets/lr_gradient_progress_bar.h"
#include "widgets/qz_gradient_progress_bar.h"

#include <gtest/gtest.h>

namespace
{
using testing_support::hasColourNear;
using testing_support::savePng;
const juce::Colour red (0xFFC23E2F), amber (0xFFB2963D), green (0xFF51A739), led (0xFFE43C27), mute (0xFF333537);

std::int64_t fixedNow() { return 1'700'000'000'000; }

// The meter in its dark well, after its first two steps (so the bars show their values), with the
// height animation done.
juce::Image inWell (LevelMeter& meter, double l, double r)
{
    // One call runs at most one step and paints at the clock's present time. Callers therefore
    // move the clock and call twice: the first call starts the snap from empty, and the second,
    // 1000 ms later, runs no new step and paints after the 100 ms animation has ended.
    meter.setValues (l, r);
    // The preferred size depends on uiScale, so a test has to set the scale before this.
    meter.setBounds (meter.getPreferredBounds());
    juce::Image image (juce::Image::ARGB, meter.getWidth(), meter.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF1B1C1D));
    meter.paintEntireComponent (g, false);
    return image;
}

// Rounds outwards, so a probe covers the whole area and may take in edge pixels beside it.
juce::Rectangle<int> around (juce::Rectangle<float> r) { return r.getSmallestIntegerContainer(); }

TEST (MeterRendering, ChannelMeterBarsLedAndMute)
{
    std::int64_t now = fixedNow();
    QZGradientProgress meter (0.0, 0.5, 304, "mute1", [&now] { return now; });
    now += 1000;
    auto image = inWell (meter, 0.0, 0.5);
    now += 1000;
    image = inWell (meter, 0.0, 0.5);
    savePng (image, "meters", "channel_clip_and_half");

    const auto leftBar = around (meter.barArea (false));
    const auto rightBar = around (meter.barArea (true));
    // the clipping bar is red at its top, green at its bottom; the LED is lit
    EXPECT_TRUE (hasColourNear (image, leftBar.withTop (13).withHeight (4), red, 20));
    // withTop moves only the top edge, which leaves the last 6 rows of the bar.
    EXPECT_TRUE (hasColourNear (image, leftBar.withTop (leftBar.getBottom() - 6), green, 8));
    EXPECT_TRUE (hasColourNear (image, around (meter.ledArea (false)), led, 8));
    // the half bar is green only, lit over its lower half, and its LED is out
    EXPECT_FALSE (hasColourNear (image, rightBar, red, 30));
    // At 0.5 the lit part is 144 of 288 rows. The lowest 100 rows lie inside it, and the area that
    // stops 160 rows above the bottom is 16 rows clear of it.
    EXPECT_TRUE (hasColourNear (image, rightBar.withTop (rightBar.getBottom() - 100), green, 8));
    EXPECT_FALSE (hasColourNear (image, rightBar.withBottom (rightBar.getBottom() - 160), green, 30));
    EXPECT_FALSE (hasColourNear (image, around (meter.ledArea (true)), led, 30));

    // The switch is set just for this paint and cleared before the checks, because buttonStateMap
    // is shared with the other tests. Clock and values stay as they were, so only the mute changes
    // the picture.
    buttonStateMap.set ("mute1", true);
    image = inWell (meter, 0.0, 0.5);
    buttonStateMap.set ("mute1", false);
    savePng (image, "meters", "channel_muted");
    EXPECT_FALSE (hasColourNear (image, leftBar, green, 30));
    EXPECT_FALSE (hasColourNear (image, around (meter.ledArea (false)), led, 30));
    EXPECT_TRUE (hasColourNear (image, rightBar, mute, 4));
}

TEST (MeterRendering, HotLevelsAreAmberToppedAtEveryScale)
{
    const auto previous = uiScale;
    for (const double scale : { 0.5, 0.7 })
    {
        uiScale = scale;
        std::int64_t now = fixedNow();
        QZGradientProgress meter (0.1, 0.1, 304 * scale, "mute1", [&now] { return now; });
        now += 1000;
        // Called for its step only; the picture, taken at the start of the animation, is dropped.
        inWell (meter, 0.1, 0.1);
        now += 1000;
        auto image = inWell (meter, 0.1, 0.1);
        savePng (image, "meters", "channel_hot_" + juce::String (scale));
        const auto bar = around (meter.barArea (false));
        // The bar grows from its bottom, so its lit top is the bottom minus litHeight, which for
        // 0.1 is nine tenths of the bar. Three rows are probed to absorb the rounding to whole
        // pixels.
        const auto top = juce::roundToInt (bar.getBottom() - meter.litHeight (meter.leftBar()));
        EXPECT_TRUE (hasColourNear (image, bar.withTop (top).withHeight (3), amber, 20)) << scale;
        EXPECT_FALSE (hasColourNear (image, bar, red, 30)) << scale;
    }
    uiScale = previous;
}

TEST (MeterRendering, MasterMeterAtScale)
{
    const auto previous = uiScale;
    uiScale = 0.7;
    std::int64_t now = fixedNow();
    LRGradientProgress meter (0.0, 0.75, 547 * 0.7, "mute", [&now] { return now; });
    now += 1000;
    inWell (meter, 0.0, 0.75);
    now += 1000;
    auto image = inWell (meter, 0.0, 0.75);
    savePng (image, "meters", "master_0.7");
    const auto leftBar = around (meter.barArea (false));
    const auto rightBar = around (meter.barArea (true));
    EXPECT_TRUE (hasColourNear (image, leftBar.withHeight (6), red, 20));
    EXPECT_TRUE (hasColourNear (image, around (meter.ledArea (false)), led, 8));
    EXPECT_TRUE (hasColourNear (image, rightBar.withTop (rightBar.getBottom() - 20), green, 8));
    // 0.75 lights only the lowest quarter, so the upper half must hold no green.
    EXPECT_FALSE (hasColourNear (image, rightBar.withHeight (rightBar.getHeight() / 2), green, 30));
    // the labels are drawn in grey under the label scales
    EXPECT_TRUE (hasColourNear (image, around (meter.labelArea (false)), juce::Colour (0xFF9DA1A6), 40));

    buttonStateMap.set ("mute", true);
    image = inWell (meter, 0.0, 0.75);
    buttonStateMap.set ("mute", false);
    savePng (image, "meters", "master_muted_0.7");
    EXPECT_FALSE (hasColourNear (image, leftBar, red, 30));
    // Shrinking by 3 pixels keeps the probe off the cover's edges.
    EXPECT_TRUE (hasColourNear (image, around (meter.coverArea (true)).reduced (3), mute, 4));
    uiScale = previous;
}
}
