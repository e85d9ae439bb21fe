#pragma once

// Component tests in a real window: a top-level window on the desktop that holds the component
// under test, driven through the window's peer the way the window system drives it (moves,
// presses, drags, releases, the wheel), and snapshots written as PNGs under the build tree.
// Message thread only; needs an X display.

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
class TestWindow
{
public:
    // The window is `content`'s size; content sits at its top left.
    explicit TestWindow (juce::Component& content);
    ~TestWindow();

    // Positions in the coordinates of `target` (any component inside the window).
    void moveTo (juce::Component& target, juce::Point<float> p);
    void press (juce::Component& target, juce::Point<float> p);
    // With the button held: one move event per step, evenly from `from` to `to`.
    void dragTo (juce::Component& target, juce::Point<float> from, juce::Point<float> to, int steps);
    void release (juce::Component& target, juce::Point<float> p);
    // A press at `from`, a drag through `via` to `to` (three steps each), the release at `to`.
    void pressDragRelease (juce::Component& target, juce::Point<float> from, juce::Point<float> via, juce::Point<float> to);
    void click (juce::Component& target, juce::Point<float> p);
    // One wheel event of dy logical pixels (positive for a scroll down, 100 a notch).
    void wheel (juce::Component& target, juce::Point<float> p, double dyPixels);

    // Keys as the window system hands them to the focused component: each character of `text`,
    // then one key (e.g. KeyPress::returnKey).
    void type (const juce::String& text);
    void pressKey (int keyCode);

    // Brings the window to the front with the keyboard focus; whether it got it.
    bool takeFocus();

    juce::ComponentPeer& peer() const;

private:
    juce::Point<float> inWindow (juce::Component& target, juce::Point<float> p) const;
    void send (juce::Point<float> windowPoint, juce::ModifierKeys mods);

    juce::Component& content;
    juce::Component window;
};

// The component as drawn, at scale 1.
juce::Image snapshot (juce::Component& c);
// Writes the image as <build tree>/tests/<area>/snapshots/<name>.png and gives the file.
juce::File savePng (const juce::Image& image, const juce::String& area, const juce::String& name);
// Whether some opaque pixel inside `area` lies within `tolerance` of `colour` on each channel.
bool hasColourNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 12);
// The pixels inside `area` in which two images of one size differ by more than `tolerance` on some
// channel (alpha too); -1 when the sizes differ.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 0);
} // namespace testing_support
