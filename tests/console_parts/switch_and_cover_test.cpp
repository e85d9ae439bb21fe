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
