#pragma once

#include <juce_graphics/juce_graphics.h>

// Where everything of an input strip stands: a panel of 232 x 1072 design units holding, top to
// bottom, the two module switches, the high-pass row (HPF and 48V, or one wide HPF), the polarity
// switch, the send knob, the pan slider with its cover, the fader beside MUTE, SOLO and the meter
// well, the separator and the strip's name. Pure; any thread.
namespace input_strip
{
constexpr float designWidth = 232.0f, designHeight = 1072.0f;

// The places of the switches.
enum class Place
{
    moduleLeft,  // COMP / INST
    moduleRight, // EQ
    lowLeft,     // HPF of MIC 1
    lowRight,    // 48V
    lowWide,     // HPF of LINE/INST 2
    polarity,    // REV
    mute,
    solo
};

struct Layout
{
    juce::Rectangle<float> panel;
    juce::Rectangle<float> send;      // the send knob
    juce::Rectangle<float> pan;       // the pan slider's box
    juce::Rectangle<float> panCover;  // centred over it while "mono" is off
    juce::Rectangle<float> fader;     // the fader with its value box
    juce::Rectangle<float> meterWell; // the dark box around the meter
    juce::Rectangle<float> meter;
    juce::Rectangle<float> separator;
    juce::Rectangle<float> name;

    juce::Rectangle<float> switchAt (Place place) const;

    float scale = 1.0f;
};

// The layout in pixels at `scale`, for a name `nameWidth` design units wide. A scale that is not a
// positive finite number gives an empty layout.
Layout stripLayout (double scale, float nameWidth);
} // namespace input_strip
