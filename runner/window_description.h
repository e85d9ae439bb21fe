#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace runner
{
// How the main window first looks: the size of its content, its style and title; the frame around
// that content stands centred on the primary screen's work area. The UI library changes all of it
// through the window manager once it runs.
struct WindowDescription
{
    juce::String title;
    int contentWidth = 0; // the UI library's view, without the title bar and border
    int contentHeight = 0;
    int titleBarButtons = juce::DocumentWindow::allButtons;
    bool resizable = true;
    juce::Colour background;

    // The frame of a window with `frameBorder` around the content, centred on the primary
    // screen's work area.
    juce::Rectangle<int> frameOn (const juce::Displays& displays, juce::BorderSize<int> frameBorder) const;
};

// The main window of Miravel Mix.
WindowDescription mainWindowDescription();
} // namespace runner
