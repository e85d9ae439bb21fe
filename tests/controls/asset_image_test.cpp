/*
 * Checks how named image assets are turned into pixels: each listed control image must load and
 * render at two sizes, and a further image is probed for its transparent margins. The last test
 * covers the lookup rules, where equal requests share one pixel buffer and a missing name or empty
 * size gives an invalid image, a null drawable or a draw that leaves the canvas untouched. A small
 * alpha scan tells drawn images from blank ones.
 */
#include "widgets/asset_image.h"

#include <gtest/gtest.h>

namespace
{
// Every image the knobs, faders and sliders name.
const char* const controlImages[] = {
    "assets/images/effect_knob_bg.png",
    "assets/images/in ch_knob bg_send.png",
    "assets/images/dot.png",
    "assets/images/value input box.png",
    "assets/images/slider bg 2.png",
    "assets/images/slider bg.png",
    "assets/images/level control_fader.png",
    "assets/images/eq_slider_bg1.png",
    "assets/images/eq_slider_bg2.png",
    "assets/images/module_eq_fader.png",
    "assets/images/global/golbal_eq_bg1.png",
    "assets/images/global/golbal_eq_bg2.png",
    "assets/images/global/global_eq_slider_inputbox.png",
    "assets/images/phase control_fader bg.png",
    "assets/images/in ch_btn_module_lr_slider_mid.png",
    "assets/images/phase control_fader.png",
};

// Stops at the first pixel that is not fully transparent. A null image has zero width and height,
// so it counts as blank.
bool hasVisiblePixels (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;
    return false;
}

TEST (AssetImage, EveryControlImageRendersAtTheRequestedSize)
{
    for (const auto* name : controlImages)
    {
        ASSERT_NE (asset_image::drawable (name), nullptr) << name;
        // One tiny square and one tall size: the result must take both requested dimensions
        // exactly, whatever the image's own proportions.
        for (const auto size : { juce::Point<int> (6, 6), juce::Point<int> (57, 91) })
        {
            const auto image = asset_image::render (name, size.x, size.y);
            ASSERT_TRUE (image.isValid()) << name;
            EXPECT_EQ (image.getWidth(), size.x) << name;
            EXPECT_EQ (image.getHeight(), size.y) << name;
            EXPECT_TRUE (hasVisiblePixels (image)) << name;
        }
    }
}

TEST (AssetImage, KeepsTheTransparentMarginsOfTheViewBox)
{
    // the groove is a narrow slot in the middle of an 80 x 442 box
    const auto groove = asset_image::render ("assets/images/slider bg 2.png", 80, 442);
    // Row 221 is half of 442. Columns 10 and 70 lie 30 px either side of the centre column 40,
    // outside the slot.
    EXPECT_EQ (groove.getPixelAt (10, 221).getAlpha(), 0);
    EXPECT_EQ (groove.getPixelAt (70, 221).getAlpha(), 0);
    EXPECT_EQ (groove.getPixelAt (40, 221).getAlpha(), 255);
    const auto half = asset_image::render ("assets/images/slider bg 2.png", 40, 221);
    // The same probes at half scale: 5 of 40 matches 10 of 80.
    EXPECT_EQ (half.getPixelAt (5, 110).getAlpha(), 0);
    EXPECT_EQ (half.getPixelAt (20, 110).getAlpha(), 255);
}

TEST (AssetImage, CachesPerSizeAndRefusesMissingOrEmpty)
{
    const auto a = asset_image::render ("assets/images/dot.png", 12, 12);
    const auto b = asset_image::render ("assets/images/dot.png", 12, 12);
    // Compares the buffers, not their contents. Both images stay alive, so an equal address means
    // a shared buffer.
    EXPECT_EQ (a.getPixelData(), b.getPixelData());
    EXPECT_NE (asset_image::render ("assets/images/dot.png", 13, 13).getPixelData(), a.getPixelData());
    EXPECT_FALSE (asset_image::render ("assets/images/no such image.png", 10, 10).isValid());
    EXPECT_FALSE (asset_image::render ("assets/images/dot.png", 0, 10).isValid());
    EXPECT_EQ (asset_image::drawable ("assets/images/no such image.png"), nullptr);

    // The final argument clears the canvas to transparent, which the blank check below relies on.
    juce::Image canvas (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (canvas);
    asset_image::draw (g, "assets/images/no such image.png", { 0, 0, 20, 20 });
    asset_image::draw (g, "assets/images/dot.png", { 0, 0, 0, 0 });
    EXPECT_FALSE (hasVisiblePixels (canvas));
    asset_image::draw (g, "assets/images/dot.png", { 0, 0, 20, 20 });
    EXPECT_EQ (canvas.getPixelAt (10, 10).getAlpha(), 255);
}
}
