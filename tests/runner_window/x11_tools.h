#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/types.h>

#include <chrono>

// The X11 command-line tools that look at windows as the desktop sees them.
namespace x11_tools
{
// Runs a tool with an argument list and returns what it printed (empty when it failed).
juce::String run (const juce::StringArray& arguments);

// The X window id of a component on the desktop (0 without one).
unsigned long windowId (juce::Component& window);

// The first visible window of process `pid` whose title matches `titlePattern` (a regular
// expression, as xdotool takes it), once the desktop shows one within `limit`; 0 when none came.
// Runs the message loop while it waits (message thread only).
unsigned long waitForWindow (pid_t pid, const juce::String& titlePattern, std::chrono::milliseconds limit);

// The window's frame on the screen, from xwininfo (empty when unknown).
juce::Rectangle<int> screenFrame (unsigned long window);

// The names in the window's _NET_WM_STATE, from xprop.
bool hasWindowState (unsigned long window, const juce::String& state);
} // namespace x11_tools
