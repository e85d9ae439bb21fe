#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the parts of one playback strip lie, in pixels inside the strip's panel (232 x 660 design
// units times the scale): the LOOPBACK lamp and its text, the fader, MUTE and, 98 below it, the
// meter's dark well with the meter in it, then the separator and the strip's name. Pure.
struct PlaybackStripLayout
{
    juce::Rectangle<float> loopback;     // 52 x 52
    juce::Rectangle<float> loopbackText; // "LOOPBACK"
    juce::Rectangle<float> fader;        // the level fader with its value box
    juce::Rectangle<float> mute;         // 80 x 72
    juce::Rectangle<float> meterWell;    // 96 x 324
    juce::Rectangle<float> meter;        // the meter, centred in its well
    juce::Rectangle<float> separator;    // 216 x 6
    juce::Rectangle<float> name;         // 220 x 28
};

// `fader` is the fader's own size at this scale (StSlider::getPreferredBounds), `meter` the
// meter's (QZGradientProgress::getPreferredBounds).
PlaybackStripLayout playbackStripLayout (juce::Rectangle<float> strip, double scale, juce::Rectangle<float> fader,
                                         juce::Rectangle<float> meter);
