#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the parts of the master section (248 x 1072 design units times the scale) lie, in pixels
// inside it, from top to bottom: the two logos, the dark well of the master meter with the meter's
// row centred in it, the framed box of DSP REC and DSP MON, MUTE and MONO. `meter` is the meter's
// own size and `meterRow` the height of its row (LRGradientProgress). Pure.
struct BusControllerLayout
{
    juce::Rectangle<float> logo1;     // 72 x 72
    juce::Rectangle<float> logo2;     // 160 x 48
    juce::Rectangle<float> meterWell; // 212 x 630
    juce::Rectangle<float> meter;
    juce::Rectangle<float> dspBox;    // 208 x 80
    juce::Rectangle<float> dspRec;    // 92 x 60
    juce::Rectangle<float> dspMon;    // 92 x 60
    juce::Rectangle<float> mute;      // 224 x 68
    juce::Rectangle<float> mono;      // 224 x 68
};

BusControllerLayout busControllerLayout (juce::Rectangle<float> panel, double scale, juce::Rectangle<float> meter,
                                         float meterRow);
