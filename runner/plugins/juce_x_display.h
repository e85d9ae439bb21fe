#pragma once

#include <functional>

struct _XDisplay;

namespace runner
{
// Runs `requests` on the X connection of JUCE's own windows, under its lock, then flushes them.
// Requests on that connection reach the server in order with JUCE's own (a window property set
// here comes after the one JUCE set for the same window before). False, and nothing run, without
// an X display. Message thread only.
bool onJuceDisplay (const std::function<void (_XDisplay* display)>& requests);
} // namespace runner
