#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace runner
{
// How the main window first looks: its frame, style and title. The UI library changes all of it
// through the window manager once it runs.
struct WindowDescription
{
    juce::String title;
    int width = 0;  // the whole frame, title bar included
    int height = 0;
    int titleBarButtons = juce::DocumentWindow::allButtons;
    bool resizable = true;
    juce::Colour background;

    // Where a window of this size stands: centred on the primary screen's work area.
    juce::Rectangle<int> frameOn (const juce::Displays& displays) const;
};

// The main window of Miravel Mix.
WindowDescription mainWindowDescription();
} // namespace runner
