/*
 * Builds JUCE mouse and wheel events by hand and passes them straight to a component's handlers,
 * without a window or a real pointer. Drags, clicks and double-clicks are sequences of such events
 * in the order JUCE sends them, and a slider helper turns a value into the point to aim at.
 * Snapshots, PNG files and colour probes are handed on to the shared test support.
 */
#include "control_fixture.h"

#include "ui_driver.h"

#include <cmath>

namespace control_testing
{
// The target is both the event component and the originator, and no modifier or button flags are
// set. Event time and press time are the same instant, so handlers see no elapsed time.
juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position, juce::Point<float> downAt,
                             int clicks, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(), 0.0f,
             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &target, &target, now,
             downAt, now, clicks, dragged };
}

void drag (juce::Component& target, juce::Point<float> from, juce::Point<float> to, int steps)
{
    target.mouseDown (mouseEvent (target, from, from));
    for (int i = 1; i <= steps; ++i)
    {
        // With 3 steps the fractions are 1/3, 2/3 and 1, so the last move already lies at the
        // release point.
        const auto p = from + (to - from) * ((float) i / (float) steps);
        target.mouseDrag (mouseEvent (target, p, from, 1, true));
    }
    target.mouseUp (mouseEvent (target, to, from, 1, true));
}

void click (juce::Component& target, juce::Point<float> at)
{
    target.mouseDown (mouseEvent (target, at, at));
    target.mouseUp (mouseEvent (target, at, at));
}

void doubleClick (juce::Component& target, juce::Point<float> at)
{
    click (target, at);
    target.mouseDown (mouseEvent (target, at, at, 2));
    target.mouseUp (mouseEvent (target, at, at, 2));
    // JUCE calls this handler after the second release, so it comes last here too.
    target.mouseDoubleClick (mouseEvent (target, at, at, 2));
}

juce::MouseWheelDetails wheelDetails (double dyPixels)
{
    juce::MouseWheelDetails details {};
    details.deltaX = 0.0f;
    // The sign flips because JUCE counts upward scrolling as positive: 120 px down becomes
    // -0.234375.
    details.deltaY = (float) (-dyPixels * (50.0 / 256.0) / 100.0);
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    return details;
}

void wheel (juce::Component& target, juce::Point<float> at, double dyPixels)
{
    target.mouseWheelMove (mouseEvent (target, at, at), wheelDetails (dyPixels));
}

juce::Point<float> pointFor (const ImageSlider& slider, double value, double lo, double hi)
{
    const auto track = slider.getTrack();
    // The thumb position is computed along the track in frame coordinates, then turned into
    // component coordinates, which also handles vertical sliders.
    const auto x = track.thumbX (fractionOf (value, lo, hi));
    return juce::Point<float> (x, track.centreY()).transformedBy (slider.getFrame().toComponent()) + slider.getPosition().toFloat();
}

juce::Image snapshot (juce::Component& c) { return testing_support::snapshot (c); }

juce::File savePng (const juce::Image& image, const juce::String& name)
{
    return testing_support::savePng (image, "controls", name);
}

bool hasColourIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    return testing_support::hasColourNear (image, area, colour, tolerance);
}
}
