/*
 * Checks text sizes, text styles, font lookup and the text label against fixed numbers. Sizes
 * depend on the global uiScale, which a guard changes and puts back. Layout is checked by painting
 * a label into an image without a window and finding the first and last rows with ink, so the
 * tests compare row numbers instead of stored pictures. One test also writes its images to a PNG
 * for viewing.
 */
#include <gtest/gtest.h>

#include "resource/messages.h"
#include "style/text.h"

namespace
{
// Changes the global uiScale for one scope. The destructor sets 1.0, not the earlier value, so
// guards can't be nested, but an early return from a test still restores the scale.
struct ScaleGuard
{
    explicit ScaleGuard (double scale) { uiScale = scale; }
    ~ScaleGuard() { uiScale = 1.0; }
};

TEST (Styles, SizesAndStylesFollowTheScaleWhenRead)
{
    EXPECT_EQ (StSize::title(), 36.0f);
    const ScaleGuard half (0.5);
    EXPECT_EQ (StSize::title(), 18.0f);
    EXPECT_EQ (StSize::smallTitle(), 16.0f);
    EXPECT_EQ (StSize::medium(), 14.0f);
    EXPECT_EQ (StSize::small(), 12.0f);
    EXPECT_EQ (StSize::ultrasmall(), 10.0f);

    struct Case { TextStyle style; juce::uint32 colour; float size; };
    // Built while the half scale is in force, so the sizes are halves too: medium is 28 at scale 1
    // and 14 here.
    const Case cases[] = {
        { StandardTextStyle::body(), 0xFFF5F7FA, 14 },      { StandardTextStyle::body1(), 0xFF606266, 14 },
        { StandardTextStyle::medium(), 0xFF9DA1A6, 14 },    { StandardTextStyle::small(), 0xFF9DA1A6, 12 },
        { StandardTextStyle::small1(), 0xFFF5F7FA, 12 },    { StandardTextStyle::supersmall(), 0xFFF5F7FA, 10 },
        { StandardTextStyle::ultrasmall(), 0xFFC8C9CC, 10 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.style.color.getARGB(), c.colour);
        EXPECT_EQ (c.style.fontSize, c.size);
        EXPECT_EQ (c.style.fontFamily, "RobotoCondensed");
        EXPECT_EQ (c.style.height, 1.0f);
        EXPECT_TRUE (c.style.clip);
    }
}

TEST (Fonts, OurFamiliesResolveToTheInstalledFaces)
{
    const auto roboto = fonts::typefaceFor (fonts::robotoCondensed);
    const auto cjk = fonts::typefaceFor (fonts::sourceHanSansCN);
    ASSERT_NE (roboto, nullptr);
    ASSERT_NE (cjk, nullptr);
    EXPECT_EQ (roboto->getName(), "Roboto Condensed");
    EXPECT_EQ (cjk->getName(), "Noto Sans CJK SC");
    // Compares pointers, so an equal but newly loaded face would fail.
    EXPECT_EQ (fonts::typefaceFor (fonts::robotoCondensed), roboto); // loaded once
    EXPECT_EQ (fonts::typefaceFor ("Comic"), nullptr);

    // The font size is the em size, as in the design.
    const auto font = fonts::font (fonts::robotoCondensed, 28);
    EXPECT_NEAR (font.getHeightInPoints(), 28.0f, 0.01f);

    EXPECT_EQ (fonts::familyForText (fonts::robotoCondensed, "MUTE"), "RobotoCondensed");
    // One Chinese character moves the whole string, Latin letters included, to the Chinese family.
    EXPECT_EQ (fonts::familyForText (fonts::robotoCondensed, juce::String::fromUTF8 ("USB 回放")), "SourceHanSansCN");

    // Fonts made by name (text editors, menus) find the same faces through the look and feel.
    fonts::AppLookAndFeel lookAndFeel;
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("SourceHanSansCN", 20, 0)), cjk);
    // A font made without a name gets the Latin face.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (20)), roboto);
}

// The rows of an image that hold ink (any pixel brighter than the background).
std::pair<int, int> inkRows (const juce::Image& image)
{
    // Both stay -1 when no row has ink. Otherwise they are inclusive row numbers, and the scan
    // leaves a row at its first bright pixel. The fill colour used by render has a brightness of
    // about 0.11 (29 / 255), well below the 0.3 limit.
    int first = -1, last = -1;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getBrightness() > 0.3f)
            {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return { first, last };
}

juce::Image render (const juce::String& text, const TextStyle& style, int width, int height)
{
    StText label (text, style);
    label.setSize (width, height);
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF1B1C1D));
    label.paintEntireComponent (g, false);
    return image;
}

TEST (StText, LatinAndChineseTextsRender)
{
    const auto style = StandardTextStyle::body();
    const juce::String texts[] = {
        "No Device Connected",
        juce::String::fromUTF8 ("设备未连接"),
        juce::String::fromUTF8 ("2.在打开的软件中点击固件升级按钮,选择需要更新的固件,待进度条完成后,重启Miravel DeckⅡ即可正常使用"),
        juce::String::fromUTF8 ("Updating，please stay connected"),
    };

    // Four texts of 90 rows each fill the 360 rows.
    juce::Image sheet (juce::Image::RGB, 640, 360, true);
    juce::Graphics g (sheet);
    int y = 0;
    for (const auto& text : texts)
    {
        const auto image = render (text, style, 640, 90);
        const auto [first, last] = inkRows (image);
        EXPECT_GE (first, 0) << text;
        EXPECT_LT (last, 90) << text;
        g.drawImageAt (image, 0, y);
        y += 90;
    }

    // A sheet to look at: build/<preset>/snapshots/app_core_texts.png.
    const auto file = juce::File (MIRAVEL_BINARY_DIR).getChildFile ("snapshots/app_core_texts.png");
    file.getParentDirectory().createDirectory();
    // A JUCE file stream appends to an existing file, so an old sheet has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
}

TEST (StText, ShowsAtMostFiftyLinesAndNothingForNoText)
{
    juce::String sixtyLines;
    for (int i = 0; i < 60; ++i)
        sixtyLines << "line " << i << "\n";
    const auto style = StandardTextStyle::body().withFontSize (10);
    const auto [first, last] = inkRows (render (sixtyLines, style, 200, 800));
    EXPECT_GE (first, 0);
    EXPECT_GT (last, 480);  // line 50 is drawn ...
    EXPECT_LT (last, 505);  // ... and nothing below it

    EXPECT_EQ (inkRows (render ({}, style, 200, 40)).first, -1);
    // A font size that is not a number must draw nothing, just like empty text.
    EXPECT_EQ (inkRows (render ("text", style.withFontSize (std::numeric_limits<float>::quiet_NaN()), 200, 40)).first, -1);
}

TEST (StText, WrapsAndCentresInItsBox)
{
    const auto style = StandardTextStyle::body().withFontSize (20);
    StText label ("one two three four five six seven", style);
    label.setJustification (juce::Justification::centred);
    label.setSize (120, 200);
    // Cleared to black and not filled, so the bright text is the ink that inkRows finds.
    juce::Image image (juce::Image::RGB, 120, 200, true);
    juce::Graphics g (image);
    label.paintEntireComponent (g, false);
    const auto [first, last] = inkRows (image);
    ASSERT_GE (first, 0);
    EXPECT_GT (last - first, 40);                       // more than one line
    EXPECT_NEAR ((first + last) / 2.0, 100.0, 12.0);    // centred vertically
    // On a single line the text is wider than the 120-pixel box, which is why it has to wrap.
    EXPECT_GT (textWidth ("one two three four five six seven", style), 120.0f);
}
} // namespace
