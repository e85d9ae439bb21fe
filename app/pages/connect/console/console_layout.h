#pragma once

#include <juce_graphics/juce_graphics.h>

// The console's sections and where they stand, in design units (times uiScale for pixels). The
// console is the window less a margin of 21.4 on every side, holding two rows 8 apart, each
// centred across it: the input strips, the insert-effect panel over the playback channels and
// the reverb, and the bus and master section; then the status bar and the settings menu.
struct ConsoleLayout
{
    juce::Rectangle<float> inputChannel;   // InputChannel, 475 x 1072 (two strips 11 apart)
    juce::Rectangle<float> insertEffect;   // InsertEffect, 792 x 400
    juce::Rectangle<float> playBackChannel; // PlayBackChannel, 474 x 660 (two strips 10 apart)
    juce::Rectangle<float> reverb;         // Reverb, 304 x 660
    juce::Rectangle<float> busController;  // BusController, 248 x 1072
    juce::Rectangle<float> statusBar;      // StatusBar, 1342 x 80
    juce::Rectangle<float> setting;        // Setting, 186 x 80
};

// The layout in pixels inside `window` (the connect screen's area) at `scale`. Pure.
ConsoleLayout consoleLayout (juce::Rectangle<float> window, double scale);
