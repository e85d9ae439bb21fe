// Rendered controls: pixel probes on snapshots for fills and colours. The PNGs are written under the
// build tree (tests/controls/snapshots) for a look.
#include "control_fixture.h"

#include "style/ui_scale.h"
#include "widgets/effect_knob.h"
#include "widgets/eq_slider.h"
#include "widgets/lr_slider.h"
#include "widgets/qz_globalEQ_slider.h"
#include "widgets/send_knob.h"
#include "widgets/slider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace control_testing;
// The colour of a lit arc, far enough from the panel's 0xFF272829 for a probe to tell the two
// apart.
const juce::Colour light (0xFFF5F7FA);

// A component on a panel-coloured background, so transparent parts read as the console.
juce::Image onPanel (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    // The fill has to come before the snapshot is drawn, or it would cover the control.
    g.fillAll (juce::Colour (0xFF272829));
    g.drawImageAt (snapshot (c), 0, 0);
    return image;
}

TEST (Rendering, KnobArcGrowsWithTheValue)
{
    Knob knob (0, 0, 100, 50, juce::String ("DECAY"), 80, 80);
    knob.setBounds (knob.getPreferredBounds());
    const auto body = knob.getPreferredBounds().withTrimmedTop (44).withHeight (80);
    // at 0 there is no arc on the ring's right half; at 100 the whole ring is lit but the bottom gap
    auto image = onPanel (knob);
    savePng (image, "knob_0");
    // Six columns just inside the right edge, rows 30 to 50 of the body's 80, so the probe is
    // centred on the ring's three o'clock point: dark at 0, lit at 100.
    const auto rightOfRing = juce::Rectangle<int> (body.getRight() - 8, body.getY() + 30, 6, 20);
    EXPECT_FALSE (hasColourIn (image, rightOfRing, light, 30));
    knob.setValue (100);
    // The earlier image is a copy of pixels and does not follow setValue, so the knob is painted
    // again.
    image = onPanel (knob);
    savePng (image, "knob_100");
    EXPECT_TRUE (hasColourIn (image, rightOfRing, light, 30));
    const auto bottomGap = juce::Rectangle<int> (body.getCentreX() - 4, body.getBottom() - 5, 8, 5);
    EXPECT_FALSE (hasColourIn (image, bottomGap, light, 30));
    knob.setValue (50);
    savePng (onPanel (knob), "knob_50");
}

// Nothing is probed here: each control is built, given its preferred size and painted, and the
// images are left to be judged by eye.
TEST (Rendering, SendKnobAndSliders)
{
    SendKnob send (50);
    send.setBounds (send.getPreferredBounds());
    savePng (onPanel (send), "send_50");

    StSlider fader (0, -51, 10);
    fader.setBounds (fader.getPreferredBounds());
    auto image = onPanel (fader);
    savePng (image, "fader_0");

    EqSlider eq (3, -12, 12, 0);
    eq.setBounds (eq.getPreferredBounds());
    savePng (onPanel (eq), "eq_3");

    QzglobalEqSlider level (-20, -50, 50, 0);
    level.setBounds (level.getPreferredBounds());
    savePng (onPanel (level), "global_level_-20");

    LrSlider pan (-25, -50, 50);
    pan.setBounds (pan.getPreferredBounds());
    savePng (onPanel (pan), "pan_-25");
}
}

namespace
{
// Sets the global uiScale for one scope and puts the old value back on leaving it, so a changed
// scale does not leak into later tests.
struct AtScale
{
    explicit AtScale (double s) : previous (uiScale) { uiScale = s; }
    ~AtScale() { uiScale = previous; }
    double previous;
};

TEST (Rendering, EveryControlFollowsUiScale)
{
    for (const double s : { 0.5, 0.7 })
    {
        // Declared ahead of the controls so that they are built at this scale and, as locals are
        // destroyed in reverse order, are gone before the old scale returns.
        AtScale scale (s);
        const auto tag = juce::String (s);
        const auto f = static_cast<float> (s);
        Knob knob (30, 0, 100, 50, juce::String ("RATIO"), 80 * f, 80 * f);
        SendKnob send (75);
        // At -10 the thumb stands between the two track probes below, -40 in the fill and 5 beyond
        // it.
        StSlider fader (-10, -51, 10);
        EqSlider eq (-4, -12, 12, 0);
        QzglobalEqSlider level (20, -50, 50, 0);
        LrSlider pan (30, -50, 50);
        // Preferred sizes round up to whole pixels: 497 gives 248.5 and so 249 at 0.5, and 347.9
        // and so 348 at 0.7.
        EXPECT_EQ (fader.getPreferredBounds().getHeight(), (int) std::ceil (497 * s));
        EXPECT_EQ (send.getPreferredBounds().getWidth(), (int) std::ceil (130 * s));
        EXPECT_EQ (pan.getPreferredBounds().getWidth(), (int) std::ceil (228 * s));

        juce::Component sheet;
        int x = 0, height = 0;
        for (juce::Component* c : std::initializer_list<juce::Component*> { &knob, &send, &fader, &eq, &level, &pan })
        {
            sheet.addAndMakeVisible (c);
            // Each control starts 4 pixels after the right edge of the one before.
            c->setTopLeftPosition (x + 4, 4);
            x = c->getRight();
            height = std::max (height, c->getBottom() + 4);
        }
        // The knob takes its preferred size but keeps the place the loop gave it, (4, 4).
        knob.setBounds (knob.getPreferredBounds().withPosition (knob.getPosition()));
        sheet.setSize (x + 4, height);
        const auto image = onPanel (sheet);
        savePng (image, "sheet_" + tag);

        // the fill runs up the track to the thumb and stops there
        const auto on = [&] (double position) {
            // Adding the fader's position turns the point into sheet coordinates, which are those
            // of the image.
            return pointFor (fader.getSlider(), position, -51, 10).toInt() + fader.getPosition();
        };
        const auto brightest = [&] (juce::Point<int> p) {
            // Red stands in for brightness (0xF5 in the light colour, 0x27 in the panel), and the
            // 3 by 3 search allows for a thin track falling a pixel off the computed point.
            int red = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    red = std::max (red, (int) image.getPixelAt (p.x + dx, p.y + dy).getRed());
            return red;
        };
        // (the track is 4 * uiScale^2 thick: a single blended pixel at 0.5)
        EXPECT_GT (brightest (on (-40)), brightest (on (5)) + 40) << s;
        // the value box shows the level in the small1 colour
        EXPECT_TRUE (hasColourIn (image, fader.getValueBox().getBounds() + fader.getPosition(), juce::Colour (0xFFF5F7FA), 40));
        // The sheet does not own the controls, which live on the stack, so they are detached and
        // not deleted.
        for (juce::Component* c : std::initializer_list<juce::Component*> { &knob, &send, &fader, &eq, &level, &pan })
            sheet.removeChildComponent (c);
    }
}
}
