// A console switch is one tap target; a cover takes every pointer event over what it covers.
#include "resource/buttonState.h"
#include "widgets/cover.h"
#include "widgets/image_switch.h"
#include "widgets/section_panel.h"

#include "message_loop.h"
#include "ui_driver.h"

#include <gtest/gtest.h>

namespace
{
using testing_support::TestWindow;

// A surface that counts what reaches it, with a switch and a cover over part of it.
struct Surface : juce::Component
{
    Surface()
    {
        setBounds (0, 0, 300, 200);
        toggle.setBounds (20, 20, 80, 72);
        addAndMakeVisible (toggle);
        cover.setBounds (150, 20, 120, 120);
        addChildComponent (cover);
    }
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }

    ImageSwitch toggle { "mute1", ImageSwitch::images ("assets/images/a on.png", "assets/images/a off.png") };
    Cover cover { juce::Colour (Cover::grey) };
    int presses = 0, wheels = 0;
};

class SwitchAndCover : public testing::Test
{
protected:
    void SetUp() override
    {
        buttonStateMap.set ("mute1", false);
        surface.toggle.onTap = [this] {
            ++taps;
            buttonStateMap.toggle ("mute1");
            surface.toggle.update();
        };
    }
    void TearDown() override { buttonStateMap.set ("mute1", false); }

    Surface surface;
    TestWindow window { surface };
    int taps = 0;
};

TEST_F (SwitchAndCover, ATapIsAPressAndAReleaseBothInside)
{
    auto& s = surface.toggle;
    const struct
    {
        const char* what;
        juce::Point<float> from, via, to; // the pointer goes down at from, moves through via, goes up at to
        int taps;
    } cases[] = {
        { "click", { 40, 36 }, { 40, 36 }, { 40, 36 }, 1 },
        { "moved inside", { 10, 10 }, { 30, 30 }, { 70, 60 }, 1 },
        { "dragged out", { 40, 36 }, { 80, 36 }, { 120, 36 }, 0 },
        { "dragged out and back", { 40, 36 }, { 200, 36 }, { 41, 37 }, 1 },
        { "dragged in", { -10, 36 }, { 10, 36 }, { 40, 36 }, 0 },
    };
    for (const auto& c : cases)
    {
        taps = 0;
        window.pressDragRelease (s, c.from, c.via, c.to);
        EXPECT_EQ (taps, c.taps) << c.what;
    }
}

TEST_F (SwitchAndCover, ShowsItsKeyAndRepaintsOnlyWhenItChanged)
{
    auto& s = surface.toggle;
    EXPECT_FALSE (s.isOn());
    window.click (s, { 40, 36 });
    EXPECT_TRUE (s.isOn());
    EXPECT_TRUE (buttonStateMap["mute1"]);

    // Set from elsewhere (a notice): the next update shows it.
    buttonStateMap.set ("mute1", false);
    EXPECT_TRUE (s.isOn());
    s.update();
    EXPECT_FALSE (s.isOn());

    // An owner-given lamp ignores the map.
    ImageSwitch lamp { ImageSwitch::images ("assets/images/a on.png", "assets/images/a off.png") };
    buttonStateMap.set ("mute1", true);
    lamp.update();
    EXPECT_FALSE (lamp.isOn());
    lamp.setOn (true);
    EXPECT_TRUE (lamp.isOn());
}

TEST_F (SwitchAndCover, ACoverSwallowsPressesAndTheWheelOnlyWhileShown)
{
    auto& c = surface.cover;
    // Under the cover lies the surface itself: while hidden, events reach it.
    window.click (surface, { 200, 80 });
    window.wheel (surface, { 200, 80 }, 100);
    EXPECT_EQ (surface.presses, 1);
    EXPECT_EQ (surface.wheels, 1);

    c.setCovering (true);
    window.click (surface, { 200, 80 });
    window.wheel (surface, { 200, 80 }, 100);
    window.press (surface, { 200, 80 });
    window.dragTo (surface, { 200, 80 }, { 220, 20 }, 3);
    window.release (surface, { 220, 20 });
    EXPECT_EQ (surface.presses, 1);
    EXPECT_EQ (surface.wheels, 1);

    // Outside the cover nothing changed.
    window.click (surface, { 120, 180 });
    EXPECT_EQ (surface.presses, 2);
}

// What each cover shows, read from its snapshot alone (unpremultiplied colours): the flat panel
// grey of an effect editor; a strip panel's gradient at half opacity over a pan slider; the dark
// panel at half opacity with the panel's black border over the whole reverb panel.
TEST (CoverLooks, FlatGreyStripGradientAndBorderedDarkPanel)
{
    const auto near = [] (juce::Colour seen, juce::uint32 wanted, int alpha) {
        const auto w = juce::Colour (wanted);
        return std::abs (seen.getRed() - w.getRed()) <= 3 && std::abs (seen.getGreen() - w.getGreen()) <= 3
               && std::abs (seen.getBlue() - w.getBlue()) <= 3 && std::abs (seen.getAlpha() - alpha) <= 3;
    };
    Cover grey { juce::Colour (Cover::grey), 6.0f };
    Cover pan { Cover::StripPanel {}, 8.0f };
    Cover reverb { juce::Colour (Cover::dark), 4.0f, Cover::Border::panel };
    const struct
    {
        const char* what;
        Cover& cover;
        juce::uint32 top, bottom, edge; // colours near the top and the bottom (middle column), at the left edge
        int edgeAlpha;
    } cases[] = {
        { "effect editor", grey, Cover::grey, Cover::grey, Cover::grey, 0x80 },
        { "pan", pan, section_panel::topColour, section_panel::bottomColour, 0, 0 },
        { "reverb", reverb, palette::panel, palette::panel, 0xFF000000, 0xFF },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.cover.setBounds (0, 0, 214, 120);
        c.cover.setCovering (true);
        const auto image = testing_support::snapshot (c.cover);
        EXPECT_TRUE (near (image.getPixelAt (107, 2), c.top, 0x80)) << image.getPixelAt (107, 2).toDisplayString (true);
        EXPECT_TRUE (near (image.getPixelAt (107, 117), c.bottom, 0x80)) << image.getPixelAt (107, 117).toDisplayString (true);
        if (c.edgeAlpha > 0)
        {
            EXPECT_TRUE (near (image.getPixelAt (0, 60), c.edge, c.edgeAlpha)) << image.getPixelAt (0, 60).toDisplayString (true);
        }
    }
    // the pan cover's gradient darkens downwards, as the strip's panel does
    const auto panImage = testing_support::snapshot (pan);
    EXPECT_GT (panImage.getPixelAt (107, 2).getBrightness(), panImage.getPixelAt (107, 117).getBrightness() + 0.02f);
    EXPECT_LT (panImage.getPixelAt (0, 60).getAlpha(), 0xA0); // no border
}

TEST (SectionPanel, DrawsABlackBorderAroundADarkGradient)
{
    juce::Image image (juce::Image::ARGB, 100, 200, true);
    {
        juce::Graphics g (image);
        section_panel::paint (g, image.getBounds().toFloat());
    }
    const auto top = image.getPixelAt (50, 10), bottom = image.getPixelAt (50, 190), edge = image.getPixelAt (0, 100);
    EXPECT_GT (top.getBrightness(), bottom.getBrightness());
    EXPECT_LT (top.getBrightness(), 0.3f);
    EXPECT_LT (edge.getBrightness(), 0.05f);
    EXPECT_GT (edge.getAlpha(), 100);
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 100); // a rounded corner
}
} // namespace
