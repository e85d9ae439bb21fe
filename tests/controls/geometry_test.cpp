/*
 * Checks the layout arithmetic of the knobs and slider tracks as pure numbers, with no component
 * or window created. The knob tests go from value fraction to angles, then from sizes and a scale
 * to rectangles. The slider tests build a frame, lay a track in it and convert between positions,
 * fractions and values. The tests share no state, so they can run in any order.
 */
#include "widgets/knob_geometry.h"
#include "widgets/slider_track.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace knob_geometry;
double degrees (double r) { return r * 180.0 / juce::MathConstants<double>::pi; }

TEST (KnobGeometry, ArcStartsJustAnticlockwiseOfThePointerAtMin)
{
    // 300 rad = 268.73 degrees: the arc starts 118.73 degrees clockwise from 3 o'clock (208.73 from 12)
    EXPECT_NEAR (degrees (arcStartAngle()), 208.7339, 0.0005);
    // The pointer's -150 degrees is the same direction as 210, so a full turn is added before
    // comparing: 210 - 208.7339 = 1.2661.
    const auto pointerAtMin = degrees (pointerAngle (0)) + 360.0;
    EXPECT_NEAR (pointerAtMin - degrees (arcStartAngle()), 1.2661, 0.0005);
    EXPECT_DOUBLE_EQ (degrees (fromThreeOClock (0)), 90.0);
}

TEST (KnobGeometry, SweepAndPointerFollowTheValueFraction)
{
    // The pointer runs at 300 * fraction - 150, so 0.25 gives a sweep of 75 and a pointer at -75.
    struct Case { double fraction, sweep, pointer; };
    for (const auto& c : { Case { 0, 0, -150 }, Case { 0.5, 150, 0 }, Case { 1, 300, 150 }, Case { 0.25, 75, -75 } })
    {
        EXPECT_NEAR (degrees (arcSweepAngle (c.fraction)), c.sweep, 1e-9) << c.fraction;
        EXPECT_NEAR (degrees (pointerAngle (c.fraction)), c.pointer, 1e-9) << c.fraction;
    }
    // a send knob at 50 ends 1.27 degrees short of straight up (360)
    EXPECT_NEAR (degrees (arcStartAngle() + arcSweepAngle (0.5)), 360.0 - 1.2661, 0.0005);
    // outside the range the formula holds, limited to a full turn; nothing non-finite
    EXPECT_NEAR (degrees (arcSweepAngle (1.1)), 330, 1e-9);
    EXPECT_NEAR (degrees (arcSweepAngle (1e300)), 360, 1e-9);
    EXPECT_EQ (arcSweepAngle (std::nan ("")), 0);
    EXPECT_TRUE (std::isfinite (pointerAngle (1e300)));
}

TEST (KnobGeometry, EffectKnobLayoutAtTwoScales)
{
    // Two scales tell scaled lengths from fixed ones: the body is 90 wide at 1 but 66 at 0.7,
    // because its extra 10 does not shrink.
    for (const float s : { 1.0f, 0.7f })
    {
        const auto l = knobLayout (90 * s, s, 80 * s, 80 * s, true);
        EXPECT_FLOAT_EQ (l.body.getWidth(), 80 * s + 10);
        EXPECT_FLOAT_EQ (l.body.getY(), 44 * s);
        EXPECT_FLOAT_EQ (l.face.getX(), l.body.getX() + 5);
        EXPECT_FLOAT_EQ (l.arc.getWidth(), 80 * s - 5);
        EXPECT_FLOAT_EQ (l.arc.getX(), l.body.getX() + 7);
        EXPECT_FLOAT_EQ (l.arc.getY(), l.body.getY() + 2);
        EXPECT_FLOAT_EQ (l.pointer.getY(), l.body.getY() + 5 * (1 - 1.5f * s) + 20 * s);
        EXPECT_FLOAT_EQ (l.pointer.getCentreX(), l.face.getCentreX());
        EXPECT_EQ (l.pointerPivot, l.face.getCentre());
        EXPECT_FLOAT_EQ (l.number.getY(), l.body.getBottom() + 20 * s);
        EXPECT_FLOAT_EQ (l.height, (24 + 20 + 80 + 20 + 24) * s);
        // Without the top caption the upper 24 + 20 drop out, leaving 124 of 168 at scale 1.
        EXPECT_FLOAT_EQ (knobHeight (s, 80 * s, false), (80 + 20 + 24) * s);
    }
}

TEST (KnobGeometry, SendKnobLayout)
{
    const auto l = sendKnobLayout (130, 1);
    EXPECT_EQ (l.arc, juce::Rectangle<float> (7, 3, 115, 115));
    EXPECT_EQ (l.face, juce::Rectangle<float> (5, 0, 120, 120));
    EXPECT_FLOAT_EQ (l.rightDot.getX() - l.leftDot.getRight(), 55);
    EXPECT_FLOAT_EQ (l.caption.getY(), 134);
    EXPECT_FLOAT_EQ (l.height, 162);
}

TEST (SliderTrack, VerticalFrameHasMinAtTheBottom)
{
    const TrackFrame frame { { 20, 0, 80, 442 }, true };
    EXPECT_FLOAT_EQ (frame.width(), 442);
    EXPECT_FLOAT_EQ (frame.height(), 80);
    const auto bottomLeft = juce::Point<float> (0, 0).transformedBy (frame.toComponent());
    EXPECT_FLOAT_EQ (bottomLeft.x, 20);
    EXPECT_FLOAT_EQ (bottomLeft.y, 442);
    // The frame's x runs upwards from the bottom edge: 442 - 100 = 342, and its y is the distance
    // from the left edge, 60 - 20 = 40.
    const auto p = frame.toFrame ({ 60, 100 });
    EXPECT_NEAR (p.x, 342, 1e-3);
    EXPECT_NEAR (p.y, 40, 1e-3);

    // Centring leaves (442 - 424) / 2 = 9 at each end and (80 - 4) / 2 = 38 above; positions past
    // an end are limited to it.
    const auto track = centredTrack (frame, 424, 4);
    EXPECT_FLOAT_EQ (track.left, 9);
    EXPECT_FLOAT_EQ (track.right, 433);
    EXPECT_FLOAT_EQ (track.top, 38);
    EXPECT_FLOAT_EQ (track.thumbX (0.5), 221);
    EXPECT_DOUBLE_EQ (track.fractionAt (9), 0);
    EXPECT_DOUBLE_EQ (track.fractionAt (500), 1);
    EXPECT_DOUBLE_EQ (track.fractionAt (221), 0.5);
}

TEST (SliderTrack, BalanceTrackLiesAtAFixedDepth)
{
    const TrackFrame frame { { 0, 0, 228 * 0.7f, 60 * 0.7f }, false };
    // Only the length is centred here; the top is the depth passed in.
    const auto track = trackAt (frame, 132 * 0.7f, 25 * 0.7f, 2 * 0.7f * 0.7f);
    EXPECT_FLOAT_EQ (track.left, (114 - 66) * 0.7f);
    EXPECT_FLOAT_EQ (track.top, 25 * 0.7f);
    EXPECT_DOUBLE_EQ (fractionOf (0, -50, 50), 0.5);
    // An empty range yields 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ (fractionOf (3, 5, 5), 0);
    EXPECT_DOUBLE_EQ (valueAt (0.25, -50, 50), -25);
}
}
