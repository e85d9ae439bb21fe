/*
 * Plays mouse and key events into a component through the peer of a real window, and gives tests
 * ways to compare the pixels. Mouse points are converted from the target's coordinates to the
 * window's before they reach the peer. No button state is kept here: each event carries its own,
 * so dragTo needs a press before it and a release after it. The image functions work without a
 * TestWindow.
 */
#include "ui_driver.h"

#include <cmath>

#include "message_loop.h"

namespace testing_support
{
TestWindow::TestWindow (juce::Component& c) : content (c)
{
    // The real pointer goes to the screen's far corner first: left over the window by an earlier
    // test, its enter and move events (no button down) would end a press or drag sent here.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));
    // Comes before addToDesktop, which chooses an opaque or a transparent native window from this
    // flag.
    window.setOpaque (true);
    window.setBounds (60, 60, content.getWidth(), content.getHeight());
    content.setTopLeftPosition (0, 0);
    window.addAndMakeVisible (content);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
}

TestWindow::~TestWindow()
{
    window.removeChildComponent (&content);
    window.removeFromDesktop();
}

juce::ComponentPeer& TestWindow::peer() const { return *window.getPeer(); }

bool TestWindow::takeFocus()
{
    window.toFront (true);
    // The window system grants focus some time after the request, so one look right after toFront
    // could miss it.
    return pumpUntil ([this] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); });
}

juce::Point<float> TestWindow::inWindow (juce::Component& target, juce::Point<float> p) const
{
    return window.getLocalPoint (&target, p);
}

void TestWindow::send (juce::Point<float> windowPoint, juce::ModifierKeys mods)
{
    // JUCE compares the buttons with those of the previous event: none then left is a press, left
    // then left a drag, left then none a release.
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, windowPoint, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::Time::currentTimeMillis());
}

void TestWindow::moveTo (juce::Component& target, juce::Point<float> p) { send (inWindow (target, p), {}); }

void TestWindow::press (juce::Component& target, juce::Point<float> p)
{
    const auto at = inWindow (target, p);
    // Brings the pointer here with no button down, so the target is entered before it is pressed.
    send (at, {});
    send (at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
}

void TestWindow::dragTo (juce::Component& target, juce::Point<float> from, juce::Point<float> to, int steps)
{
    // Both ends are converted before the first event, so a target that moves along does not bend
    // the path. From x = 10 to 40 in 3 steps the events land on 20, 30 and 40; 0 steps send
    // nothing.
    const auto a = inWindow (target, from), b = inWindow (target, to);
    for (int i = 1; i <= steps; ++i)
        send (a + (b - a) * (static_cast<float> (i) / static_cast<float> (steps)),
              juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
}

void TestWindow::release (juce::Component& target, juce::Point<float> p) { send (inWindow (target, p), {}); }

void TestWindow::pressDragRelease (juce::Component& target, juce::Point<float> from, juce::Point<float> via, juce::Point<float> to)
{
    press (target, from);
    dragTo (target, from, via, 3);
    dragTo (target, via, to, 3);
    release (target, to);
}

void TestWindow::click (juce::Component& target, juce::Point<float> p)
{
    press (target, p);
    release (target, p);
}

void TestWindow::wheel (juce::Component& target, juce::Point<float> p, double dyPixels)
{
    // A dyPixels of 100 gives a deltaY of -0.1953125; the horizontal delta and the flags stay
    // zero.
    juce::MouseWheelDetails details {};
    // JUCE's delta: one notch is 50/256, positive when the wheel turns away from the user
    details.deltaY = static_cast<float> (-dyPixels * (50.0 / 256.0) / 100.0);
    const auto at = inWindow (target, p);
    send (at, {});
    peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, at, juce::Time::currentTimeMillis(), details);
}

void TestWindow::type (const juce::String& text)
{
    // Each character goes out with key code 0, so a component that matches key codes needs
    // pressKey instead.
    for (auto c : text)
        peer().handleKeyPress (juce::KeyPress (0, {}, c));
}

void TestWindow::pressKey (int keyCode) { peer().handleKeyPress (juce::KeyPress (keyCode)); }

juce::Image snapshot (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }

juce::File savePng (const juce::Image& image, const juce::String& area, const juce::String& name)
{
    const auto file = juce::File (MIRAVEL_BINARY_DIR).getChildFile ("tests").getChildFile (area)
                          .getChildFile ("snapshots").getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so an old snapshot would stay in front of the
    // new one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

bool hasColourNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // With tolerance 12 a red of 100 matches 88 to 112. The alpha bound keeps fully
            // transparent pixels, which read as black, from matching a dark colour.
            if (std::abs (p.getRed() - colour.getRed()) <= tolerance && std::abs (p.getGreen() - colour.getGreen()) <= tolerance
                && std::abs (p.getBlue() - colour.getBlue()) <= tolerance && p.getAlpha() > 200)
                return true;
        }
    return false;
}

int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance)
{
    // A caller that accepts a few differing pixels must tell this -1 apart from a small count.
    if (a.getBounds() != b.getBounds())
        return -1;
    area = area.getIntersection (a.getBounds());
    const auto far = [tolerance] (juce::uint8 u, juce::uint8 v) { return std::abs ((int) u - (int) v) > tolerance; };
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            count += far (p.getRed(), q.getRed()) || far (p.getGreen(), q.getGreen()) || far (p.getBlue(), q.getBlue())
                             || far (p.getAlpha(), q.getAlpha())
                         ? 1
                         : 0;
        }
    return count;
}
} // namespace testing_support
