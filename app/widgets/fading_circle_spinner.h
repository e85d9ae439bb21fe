#pragma once

// The application's spinner: twelve dots on a circle that light one after the other, clockwise,
// each fading out over the rest of the cycle. It animates on a timer of its own from its creation
// until it is destroyed. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include "style/palette.h"

class FadingCircleSpinner : public juce::Component, private juce::Timer
{
public:
    static constexpr int dotCount = 12;

    // `size` is the side of the square it fills (pixels); one cycle lasts `cycleMs`.
    explicit FadingCircleSpinner (float size = 50, juce::Colour dotColour = juce::Colour (palette::accent), int cycleMs = 1200);
    ~FadingCircleSpinner() override;

    // The opacity of dot `dot` (0 at the top, then clockwise) at `cycle` (the fraction 0..1 of a
    // cycle): each dot lights fully 40 % into its own cycle, which runs 1/12 of a cycle after the
    // dot before it, and fades out linearly until its cycle ends.
    static float dotOpacity (int dot, double cycle) noexcept;
    // The centre of each dot and its diameter in a square of side `size` at the origin.
    static juce::Point<float> dotCentre (int dot, float size) noexcept;
    static float dotDiameter (float size) noexcept { return size * 0.15f; }

    float getSpinnerSize() const noexcept { return size; }
    int getCycleMs() const noexcept { return cycleMs; }
    // The fraction of the cycle shown now.
    double cycleNow() const;

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override { repaint(); }

    float size;
    juce::Colour colour;
    int cycleMs;
    double startMs;
};
