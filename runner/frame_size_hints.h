#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace runner
{
// A width and a height in physical pixels.
struct PixelSize
{
    int width = 0;
    int height = 0;

    bool operator== (const PixelSize&) const = default;
};

// What the main window tells the desktop's window manager about its frame, so that a resize or a
// maximise made by the window manager itself keeps the limits that the window keeps for its own
// drags. All in physical pixels of the whole frame (the title bar drawn by the window included).
struct FrameSizeHints
{
    juce::Rectangle<int> frame; // where the frame stands now
    PixelSize minimum;
    PixelSize maximum;
    PixelSize base; // the frame around the content (the title bar): what the aspect leaves out
    // The narrowest and the widest content width : height, 0 : 0 for none.
    PixelSize minimumAspect;
    PixelSize maximumAspect;

    bool operator== (const FrameSizeHints&) const = default;
};

// The hints of a frame at `physicalFrame` with `border` (logical pixels) around a content held to
// `content`'s limits and aspect ratio, at `scale` physical pixels per logical one (1 where that is
// not a positive finite number). The aspect is the content's ratio; while the content stands at
// another ratio (a size the program chose, as at the start), the range reaches from that one to
// the content's ratio, since a window manager brings a window into its hints' range as soon as it
// learns them and would move a window the program placed. A window that is not resizable gets its
// present size as both limits and no aspect. Every size is kept within 1..32767, as X11 takes them.
FrameSizeHints frameSizeHints (juce::Rectangle<int> physicalFrame, juce::BorderSize<int> border,
                               const juce::ComponentBoundsConstrainer& content, bool resizable, double scale);

// A fraction p / q for `ratio` whose terms are both at most `largestTerm` (at least 1): the last
// convergent of its continued fraction that fits, so (113, 86) for 1582 / 1204, and the bound
// itself for a ratio beyond it. (0, 0) for a ratio that is not a positive finite number.
std::pair<int, int> ratioAsFraction (double ratio, int largestTerm);
} // namespace runner
