#include "control_fixture.h"

#include "ui_driver.h"

#include <cmath>

namespace control_testing
{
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
    target.mouseDoubleClick (mouseEvent (target, at, at, 2));
}

juce::MouseWheelDetails wheelDetails (double dyPixels)
{
    juce::MouseWheelDetails details {};
    details.deltaX = 0.0f;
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
    const auto x = track.thumbX (fractionOf (value, lo, hi));
    return juce::Point<float> (x, track.centreY()).transformedBy (slider.getFrame().toComponent()) + slider.getPosition().toFloat();
}

OnDesktop::OnDesktop (juce::Component& c) : control (c)
{
    window.setOpaque (true);
    window.setBounds (100, 100, control.getWidth() + 40, control.getHeight() + 40);
    control.setTopLeftPosition (20, 20);
    window.addAndMakeVisible (control);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
}

OnDesktop::~OnDesktop()
{
    window.removeChildComponent (&control);
    window.removeFromDesktop();
}

juce::ComponentPeer& OnDesktop::peer() const { return *window.getPeer(); }

void OnDesktop::send (juce::Point<float> p, juce::ModifierKeys mods)
{
    const auto inWindow = p + control.getPosition().toFloat();
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::Time::currentTimeMillis());
}

void OnDesktop::moveTo (juce::Point<float> p) { send (p, {}); }
void OnDesktop::press (juce::Point<float> p) { send (p, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)); }
void OnDesktop::dragTo (juce::Point<float> p) { press (p); }
void OnDesktop::release (juce::Point<float> p) { send (p, {}); }

void OnDesktop::wheel (juce::Point<float> p, double dyPixels)
{
    peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p + control.getPosition().toFloat(),
                             juce::Time::currentTimeMillis(), wheelDetails (dyPixels));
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
