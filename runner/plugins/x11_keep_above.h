#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace runner
{
// Asks the desktop's window manager to keep `window` above other windows, or to stop doing so,
// with the EWMH _NET_WM_STATE_ABOVE request (JUCE's own always-on-top re-creates the window on
// Linux). The window must be on screen. False when there is no X display or no native window.
bool requestKeepAbove (juce::Component& window, bool above);
} // namespace runner
