#pragma once

// Angles and layout of the rotary knobs. Angles are JUCE's: radians, clockwise, 0 pointing straight
// up (12 o'clock). The knob's design angles count from 3 o'clock; fromThreeOClock converts them, once.
// Pure; any thread.

#include <juce_graphics/juce_graphics.h>

namespace knob_geometry
{
constexpr double startDegrees = -150.0; // the sweep runs from -150 to +150 degrees
constexpr double sweepDegrees = 300.0;
// The value arc's box is turned by 300 radians (268.73 degrees), not 270 degrees.
constexpr double arcBoxTurnRadians = 300.0;

double fromThreeOClock (double radians);

// Where the value arc begins: -150 degrees turned by the arc box's 300 radians, in [0, 2 pi).
double arcStartAngle();
// The arc's extent for a value fraction (0 = min, 1 = max): fraction * 300 degrees, limited to one
// full turn either way (a value outside the range draws with the sweep its fraction gives).
double arcSweepAngle (double fraction);
// The pointer's angle: -150 degrees from straight up at min, 0 in the middle, +150 at max.
double pointerAngle (double fraction);

// The effect knob's parts, in the knob's own coordinates; `scale` is uiScale, faceWidth and faceHeight
// the owner's (already scaled) face size.
// `pointer` is the bar as it stands for the middle of the range (straight up); it turns about
// `pointerPivot`, the face's centre, so that its far end points at the value.
struct KnobLayout
{
    juce::Rectangle<float> label, body, face, arc, pointer, number;
    juce::Point<float> pointerPivot;
    float height;
};
KnobLayout knobLayout (float width, float scale, float faceWidth, float faceHeight, bool hasLabel);
float knobHeight (float scale, float faceHeight, bool hasLabel);

// The send knob: body 130 x 120, arc, centred number, the two end dots and the caption.
struct SendKnobLayout
{
    juce::Rectangle<float> body, face, arc, number, field, leftDot, rightDot, caption;
    float height;
};
SendKnobLayout sendKnobLayout (float width, float scale);
}
