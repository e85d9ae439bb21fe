#include "widgets/knob_geometry.h"

#include <cmath>

namespace knob_geometry
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
double radians (double degrees) { return degrees * juce::MathConstants<double>::pi / 180.0; }

// Size and font height of the number under the effect knob and of the send knob's field.
constexpr float numberHeight = 24.0f;
}

// JUCE measures arc angles clockwise from twelve o'clock, so an angle counted from three o'clock
// needs a quarter turn more: 0 becomes pi / 2.
double fromThreeOClock (double r) { return r + juce::MathConstants<double>::halfPi; }

double arcStartAngle()
{
    const auto onScreen = std::fmod (radians (startDegrees) + arcBoxTurnRadians, twoPi);
    // std::fmod keeps the sign of its first argument, so a negative remainder is lifted by a full
    // turn; the outer fmod wraps again after the quarter turn is added.
    return std::fmod (fromThreeOClock (onScreen < 0 ? onScreen + twoPi : onScreen), twoPi);
}

double arcSweepAngle (double fraction)
{
    if (! std::isfinite (fraction))
        return 0.0;
    return juce::jlimit (-twoPi, twoPi, radians (fraction * sweepDegrees));
}

double pointerAngle (double fraction)
{
    // A non-finite fraction puts the pointer at the start angle. Finite ones are not held to 0..1,
    // so 1.1 points a tenth of the sweep past the end.
    if (! std::isfinite (fraction))
        fraction = 0.0;
    fraction = juce::jlimit (-10.0, 10.0, fraction);
    return radians (fraction * sweepDegrees + startDegrees);
}

float knobHeight (float scale, float faceHeight, bool hasLabel)
{
    const auto labelPart = hasLabel ? 24.0f * scale + 20.0f * scale : 0.0f;
    // Must agree with the height from knobLayout: at scale 1, with a label and a face 100 high,
    // both give 44 + 100 + 20 + 24 = 188.
    return labelPart + faceHeight + 20.0f * scale + numberHeight * scale;
}

KnobLayout knobLayout (float width, float scale, float faceWidth, float faceHeight, bool hasLabel)
{
    KnobLayout l;
    float y = 0;
    if (hasLabel)
    {
        l.label = { 0, 0, width, 24.0f * scale };
        y = l.label.getBottom() + 20.0f * scale;
    }
    const auto bodyWidth = faceWidth + 10.0f;
    l.body = { (width - bodyWidth) / 2, y, bodyWidth, faceHeight };
    l.face = { l.body.getX() + 5.0f, l.body.getBottom() - faceHeight, faceWidth, faceHeight };
    l.arc = { l.body.getX() + 7.0f, l.body.getY() + 2.0f, faceWidth - 5.0f, faceHeight - 5.0f };

    // The bar: 4 x 16 at the top centre, inside a padding of 20, of a (w - 10) x (h - 10) box at the
    // vertical alignment -1.5 * scale of the body (-1 = top edge). It turns about the face's centre:
    // that box's own centre lies 7.5 * scale higher, and the bar reaches past it, so turned about it
    // the bar would lie across the face with its far end away from the value.
    const auto boxHeight = faceHeight - 10.0f;
    const auto boxTop = l.body.getY() + (faceHeight - boxHeight) / 2 * (1 - 1.5f * scale);
    l.pointer = { l.body.getCentreX() - 2.0f * scale, boxTop + 20.0f * scale, 4.0f * scale, 16.0f * scale };
    l.pointerPivot = l.face.getCentre();

    l.number = { (width - faceWidth) / 2, l.body.getBottom() + 20.0f * scale, faceWidth, numberHeight * scale };
    l.height = l.number.getBottom();
    return l;
}

SendKnobLayout sendKnobLayout (float width, float scale)
{
    SendKnobLayout l;
    l.body = { (width - 130.0f * scale) / 2, 0, 130.0f * scale, 120.0f * scale };
    l.face = { l.body.getX() + 5.0f * scale, l.body.getBottom() - 120.0f * scale, 120.0f * scale, 120.0f * scale };
    l.arc = { l.body.getX() + 7.0f * scale, l.body.getY() + 3.0f * scale, 115.0f * scale, 115.0f * scale };
    // number and field share the face's centre and differ only in height, 20 against 24 at scale
    // 1.
    l.number = l.face.withSizeKeepingCentre (l.face.getWidth(), 20.0f * scale);
    l.field = l.face.withSizeKeepingCentre (l.face.getWidth(), numberHeight * scale);
    // The row is 67 wide at scale 1, so in a width of 200 the dots start at 66.5 and 127.5.
    const auto dot = 6.0f * scale, rowWidth = dot + 55.0f * scale + dot;
    const auto rowX = (width - rowWidth) / 2, rowY = l.body.getBottom();
    l.leftDot = { rowX, rowY, dot, dot };
    l.rightDot = { rowX + rowWidth - dot, rowY, dot, dot };
    l.caption = { 0, rowY + dot + 8.0f * scale, width, 28.0f * scale };
    l.height = l.caption.getBottom();
    return l;
}
}
