#pragma once

#include <juce_core/juce_core.h>

// The plain debug prints of the screens and the core (scan indexes, sent addresses, window notes):
// one line to the debug console (the current juce::Logger), never shown to the user. Message thread.
void consoleLine (const juce::String& line);
