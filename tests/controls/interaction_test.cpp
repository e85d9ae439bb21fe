// Controls driven by synthetic mouse and wheel events: drags, presses and double-clicks straight to
// the components, hover and wheel through a desktop window's peer (so enter/exit reach the control's
// listeners as the window system sends them).
#include "control_fixture.h"
#include "ui_driver.h"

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
using Values = std::vector<double>;
// The escaped bytes are the UTF-8 form of the infinity sign. They go through CharPointer_UTF8
// because a juce::String made from a plain char pointer expects ASCII.
const juce::String minusInfinity (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));

juce::Point<float> knobCentre (Knob& knob)
{
    return knob.getLocalBounds().toFloat().withHeight (80).getCentre(); // no label: the body is on top
}

TEST (KnobInput, DragReportsEveryUpdateAndTheEnd)
{
    Knob knob (5, 0, 10, 0, std::nullopt, 80, 80);
    Reports reports;
    knob.onChanged = reports.callback();
    const auto c = knobCentre (knob);
    // Six pixels are 0.6 on a range of 10. Each update adds that to the already rounded value: 5.6
    // becomes 6, 6.6 becomes 7, 7.6 becomes 8. The release then reports 8 once more.
    drag (knob, c, c + juce::Point<float> (0, -18), 3); // 6 px per update: one unit each
    EXPECT_EQ (reports.values, (Values { 6, 7, 8, 8 }));
    EXPECT_EQ (knob.getValueBox().getShownText(), "8");

    reports.values.clear();
    drag (knob, c, c + juce::Point<float> (0, 15), 5); // 3 px per update never moves a 0..10 knob
    // Parentheses make six copies of 8.0, for five updates and the end; braces would make a list
    // of 6 and 8. Each update of 0.3 is rounded away again.
    EXPECT_EQ (reports.values, (Values (6, 8.0)));
}

TEST (KnobInput, OwnerRefreshMidDragIsTakenAndTheDragGoesOnFromIt)
{
    Knob knob (50, 0, 100, 0, juce::String ("MIX"), 80, 80);
    knob.setBounds (knob.getPreferredBounds());
    Reports reports;
    knob.onChanged = reports.callback();
    // The body starts 44 px down, below the 24 px caption and a 20 px gap, so the press has to aim
    // past them.
    const auto c = knob.getLocalBounds().toFloat().withTrimmedTop (44).withHeight (80).getCentre();
    knob.mouseDown (mouseEvent (knob, c, c));
    knob.mouseDrag (mouseEvent (knob, c + juce::Point<float> (0, -10), c, 1, true));
    // Stands for an owner changing the value in mid-drag. The next move counts from the previous
    // mouse position, not from the press: 5 px further up adds 5 to 20 and gives 25, and the
    // release repeats it.
    knob.setValue (20);
    EXPECT_EQ (knob.getValueBox().getShownText(), "20");
    knob.mouseDrag (mouseEvent (knob, c + juce::Point<float> (0, -15), c, 1, true));
    knob.mouseUp (mouseEvent (knob, c + juce::Point<float> (0, -15), c, 1, true));
    EXPECT_EQ (reports.values, (Values { 60, 25, 25 }));

    // a press on the caption is no drag
    reports.values.clear();
    drag (knob, { c.x, 5 }, { c.x, -40 }, 4);
    EXPECT_TRUE (reports.values.empty());
}

TEST (KnobInput, WheelActsOnlyWhileThePointerIsOverTheKnobChildrenIncluded)
{
    Knob knob (-10, -40, 0, -20, std::nullopt, 80, 80);
    Reports reports;
    knob.onChanged = reports.callback();
    // The event goes straight to the handler while the knob is not hovered, so it must be ignored.
    // The wheel steps further down go through a window, which keeps the hover state up to date.
    wheel (knob, knobCentre (knob), 120); // no pointer over it
    EXPECT_TRUE (reports.values.empty());

    testing_support::TestWindow desktop (knob);
    const auto number = knob.getValueBox().getBounds().toFloat().getCentre();
    desktop.moveTo (knob, knobCentre (knob));
    ASSERT_TRUE (knob.isHovered());
    desktop.wheel (knob, knobCentre (knob), 120);
    // 49 px is under half a step, so the value stays at -9, yet it is reported again.
    desktop.wheel (knob, knobCentre (knob), 49);
    desktop.moveTo (knob, number); // onto the number, a child
    EXPECT_TRUE (knob.isHovered());
    desktop.wheel (knob, number, 120);
    // Fifty steps up from -8 would pass the maximum, so the report is clamped to 0.
    desktop.wheel (knob, number, 5000);
    EXPECT_EQ (reports.values, (Values { -9, -9, -8, 0 }));
    // A point outside the knob's bounds ends the hover, so the wheel step after it adds no fifth
    // report.
    desktop.moveTo (knob, { -15, -15 });
    EXPECT_FALSE (knob.isHovered());
    desktop.wheel (knob, { -15, -15 }, -120);
    EXPECT_EQ (reports.values.size(), 4u);
}

TEST (SendKnobInput, ADragFromTheNumberTurnsTheKnobAndATapStartsTyping)
{
    SendKnob knob (30);
    Reports reports;
    knob.onChanged = reports.callback();
    testing_support::TestWindow desktop (knob);
    const auto number = knob.getValueBox().getBounds().toFloat().getCentre();
    desktop.moveTo (knob, number);
    desktop.press (knob, number);
    // This knob turns one unit per pixel: 12 px up takes 30 to 42, 8 more give 50, and the release
    // reports 50 again.
    desktop.dragTo (knob, number + juce::Point<float> (0, -12), number + juce::Point<float> (0, -12), 1);
    desktop.dragTo (knob, number + juce::Point<float> (0, -20), number + juce::Point<float> (0, -20), 1);
    desktop.release (knob, number + juce::Point<float> (0, -20));
    EXPECT_EQ (reports.values, (Values { 42, 50, 50 }));
    EXPECT_FALSE (knob.getValueBox().isEditing());

    // A press and release without movement is a tap, which opens the number for typing where the
    // drag above did not.
    desktop.press (knob, number);
    desktop.release (knob, number);
    EXPECT_TRUE (knob.getValueBox().isEditing());
}

TEST (StSliderInput, DragFollowsThePointerAndReportsUnroundedLevels)
{
    StSlider fader (0, -51, 10);
    Reports reports;
    fader.onChanged = reports.callback();
    auto& slider = fader.getSlider();
    // The fader's scale is not linear in decibels: level 0 sits at about -7.43 on the -51 to 10
    // position scale. Aiming at position 0 would therefore miss the thumb.
    const auto at0 = pointFor (slider, fader.getFaderPosition(), -51, 10);
    // Forty pixels below the end of the track, so the last moves also test the clamp at the
    // minimum.
    const auto bottom = pointFor (slider, -51, -51, 10) + juce::Point<float> (0, 40);
    drag (slider, at0, bottom, 8);
    // the press lands on the thumb, then eight updates down to the bottom
    ASSERT_GE (reports.values.size(), 8u);
    EXPECT_EQ (reports.values.back(), -51.0);
    // Seventh from the end, which is the second of the eight moves whether or not the press was
    // reported. A level that is not a whole number there shows that dragging does not round.
    const auto second = reports.values[reports.values.size() - 7];
    EXPECT_LT (second, 0.0);
    EXPECT_NE (second, std::round (second));
    EXPECT_EQ (fader.getValueBox().getShownText(), minusInfinity);

    // a press near -50.5 also shows -inf (about -49.8 dB)
    reports.values.clear();
    click (slider, pointFor (slider, -50.5, -51, 10));
    ASSERT_EQ (reports.values.size(), 1u);
    EXPECT_NEAR (reports.values[0], -49.8, 0.1);
    EXPECT_EQ (fader.getValueBox().getShownText(), minusInfinity);
}

TEST (StSliderInput, DoubleClickGoesToZeroDecibels)
{
    StSlider fader (-20, -51, 10);
    Reports reports;
    fader.onChanged = reports.callback();
    // The helper sends two presses at the same point. The second finds the fader already there and
    // adds no report, which leaves one for the first press and one for the reset.
    doubleClick (fader.getSlider(), pointFor (fader.getSlider(), 5, -51, 10));
    ASSERT_EQ (reports.values.size(), 2u); // the first press moves the fader, the double-click resets it
    EXPECT_EQ (reports.values.back(), 0.0);
    EXPECT_DOUBLE_EQ (fader.getFaderPosition(), -7.42857145);
    EXPECT_EQ (fader.getValueBox().getShownText(), "0");
}

TEST (StSliderInput, TheFillIsBrightWhileDragged)
{
    StSlider fader (10, -51, 10);
    // Position -20 lies below the thumb at 10, so the probe falls in the filled part of the
    // groove.
    const auto probe = pointFor (fader.getSlider(), -20, -51, 10).toInt();
    const auto area = juce::Rectangle<int> (1, 1).withCentre (probe);
    const auto at = pointFor (fader.getSlider(), 10, -51, 10);
    auto& slider = fader.getSlider();
    slider.mouseDown (mouseEvent (slider, at, at));
    EXPECT_TRUE (hasColourIn (snapshot (fader), area, juce::Colour (0xFFF5F7FA), 6));
    slider.mouseUp (mouseEvent (slider, at, at));
    const auto idle = snapshot (fader).getPixelAt (probe.x, probe.y);
    // Alpha 0x99 is 0.6, so the expected red is 0.6 * 245 + 0.4 * 27, or about 158, within 12.
    EXPECT_NEAR (idle.getRed(), 0.6 * 0xF5 + 0.4 * 0x1B, 12); // 0x99F5F7FA over the groove
}

TEST (EqSliderInput, SliderValuesAreRoundedAndDoubleClickReportsTheDefault)
{
    EqSlider eq (0, -12, 12, 0);
    Reports reports;
    eq.onChanged = reports.callback();
    auto& slider = eq.getSlider();
    click (slider, pointFor (slider, 3.6, -12, 12));
    EXPECT_EQ (reports.values, (Values { 4 }));
    EXPECT_EQ (eq.getValueBox().getShownText(), "4");

    reports.values.clear();
    // The target lies below the range, so the drag must end exactly at the minimum, -12.
    drag (slider, pointFor (slider, 4, -12, 12), pointFor (slider, -20, -12, 12), 6);
    EXPECT_EQ (reports.values.back(), -12.0);
    for (const auto v : reports.values)
        EXPECT_EQ (v, std::round (v));

    reports.values.clear();
    // Puts the fader on its default first. The presses then land on the thumb and report nothing,
    // so the single 0 comes from the double-click.
    eq.setValue (0);
    doubleClick (slider, pointFor (slider, 0, -12, 12)); // already at the default: reported all the same
    EXPECT_EQ (reports.values, (Values { 0 }));
    // A value set by the owner is shown rounded up, so 2.2 reads 3, while a slider position is
    // rounded to the nearest whole number.
    eq.setValue (2.2);
    EXPECT_EQ (eq.getValueBox().getShownText(), "3");
}

TEST (EqSliderInput, WheelDownLowersWhileHovered)
{
    EqSlider eq (0, -12, 12, 0);
    Reports reports;
    eq.onChanged = reports.callback();
    wheel (eq, eq.getLocalBounds().getCentre().toFloat(), 60);
    EXPECT_TRUE (reports.values.empty());
    testing_support::TestWindow desktop (eq);
    const auto c = eq.getLocalBounds().getCentre().toFloat();
    desktop.moveTo (eq, c);
    desktop.wheel (eq, c, 60);
    desktop.wheel (eq, c, 49.9);
    // 250 px up counts as three steps: 2.5 rounds to 3, and -1 + 3 = 2. The 49.9 before it was no
    // step but still a report.
    desktop.wheel (eq, c, -250);
    EXPECT_EQ (reports.values, (Values { -1, -1, 2 }));
}

TEST (QzglobalEqSliderInput, FixedRangeAndClampedWheel)
{
    // The limits -5 and 5 passed here do not narrow the control. From -49, two steps down are held
    // at -50, and the click near 40.4 reports 40.
    QzglobalEqSlider level (-49, -5, 5, 0);
    Reports reports;
    level.onChanged = reports.callback();
    testing_support::TestWindow desktop (level);
    const auto c = level.getLocalBounds().getCentre().toFloat();
    desktop.moveTo (level, c);
    desktop.wheel (level, c, 180);
    click (level.getSlider(), pointFor (level.getSlider(), 40.4, -50, 50));
    EXPECT_EQ (reports.values, (Values { -50, 40 }));
}

TEST (LrSliderInput, ReportsUnroundedValuesAndCentresOnDoubleClick)
{
    LrSlider pan (0, -50, 50);
    Reports reports;
    pan.onChanged = reports.callback();
    auto& slider = pan.getSlider();
    // The extra 0.37 px keeps the end point off a whole value, so the check for an unrounded
    // report means something.
    drag (slider, pointFor (slider, 0, -50, 50), pointFor (slider, -30, -50, 50) + juce::Point<float> (0.37f, 0), 3);
    ASSERT_FALSE (reports.values.empty());
    EXPECT_NEAR (reports.values.back(), -30, 0.5);
    EXPECT_NE (reports.values.back(), std::round (reports.values.back()));

    // the fill runs from the thumb to the centre; half-way lies inside it
    const auto between = pointFor (slider, -15, -50, 50).toInt();
    const auto fillArea = juce::Rectangle<int> (1, 1).withCentre (between);
    EXPECT_TRUE (hasColourIn (snapshot (pan), fillArea, juce::Colour (0xFFF5F7FA), 40));

    reports.values.clear();
    // Sent without the presses before it, so the reset to 0 is the one report expected.
    slider.mouseDoubleClick (mouseEvent (slider, pointFor (slider, 20, -50, 50), pointFor (slider, 20, -50, 50), 2));
    EXPECT_EQ (reports.values, (Values { 0 }));
    EXPECT_EQ (pan.getValue(), 0);
    // With the thumb back at the centre the fill has no length, so the same pixel must have lost
    // its colour.
    EXPECT_FALSE (hasColourIn (snapshot (pan), fillArea, juce::Colour (0xFFF5F7FA), 40));
}
}

namespace
{
TEST (ImageSliderInput, AMissingThumbImageLeavesTheThumbUndrawnAndTheSliderWorking)
{
    ImageSlider slider ([] (const TrackFrame& f) { return centredTrack (f, 100, 4); }, {});
    slider.setBounds (0, 0, 40, 120);
    // Frame and range must be set before the drag, because the points to press are computed from
    // the slider's current track.
    slider.setFrame ({ { 0, 0, 40, 120 }, true });
    slider.setRange (0, 10);
    slider.setThumb ({ "assets/images/no such fader.png", { 30, 30 } });
    Reports reports;
    slider.onChanged = reports.callback();
    drag (slider, pointFor (slider, 2, 0, 10), pointFor (slider, 8, 0, 10), 3);
    ASSERT_FALSE (reports.values.empty());
    EXPECT_NEAR (reports.values.back(), 8, 1e-4);
    const auto image = snapshot (slider);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);

    slider.setThumb ({ "assets/images/module_eq_fader.png", { 30, 30 } });
    // The drag left the thumb at 8, so a valid image must now show up there.
    const auto thumb = pointFor (slider, 8, 0, 10).toInt();
    EXPECT_GT (snapshot (slider).getPixelAt (thumb.x, thumb.y).getAlpha(), 0);
}
}
