#pragma once

#include "frame_size_hints.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace runner
{
// Keeps `window`'s WM_NORMAL_HINTS at what `hints` gives for it now, while this lives: its frame
// as the position and size it asked for (as JUCE gives them), its minimum, maximum and base size,
// and its aspect when it has one. JUCE writes this property itself, with no limits, each time it
// moves or resizes the window and when it draws the window again after a pause; each of those
// writes carries the hints instead, so that the window manager never sees the window without its
// limits. Made, used and destroyed on the message thread; several windows may be kept at a time.
class X11SizeHints
{
public:
    X11SizeHints (juce::Component& window, std::function<FrameSizeHints()> hints);
    ~X11SizeHints();

    X11SizeHints (const X11SizeHints&) = delete;
    X11SizeHints& operator= (const X11SizeHints&) = delete;

    // Writes the hints now (after a change of what `hints` gives). False without an X display or
    // a native window.
    bool update();

    // The native window this keeps, 0 without one.
    unsigned long nativeWindow() const;
    // What the hints are now.
    FrameSizeHints current() const { return hints(); }

private:
    juce::Component& window;
    std::function<FrameSizeHints()> hints;
};
} // namespace runner
