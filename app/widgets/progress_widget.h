#pragma once

// The thin bar of a progress (the handshake and the firmware update on the connect screen): a
// light bar `width` × progress design units long and 4 high, with a soft light shadow. A
// progress outside 0..1 is drawn clamped, one that is not finite as 0. The component is a little
// larger than the bar, for the shadow: place it with boundsForBarAt. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class ProgressWidget : public juce::Component
{
public:
    static constexpr double barHeight = 4, corner = 6; // design units
    static constexpr float shadowBlur = 2;

    // `width` is the bar's full length in design units (425 on the connect screen).
    explicit ProgressWidget (double width, double progress = 0);

    void setProgress (double progress);
    double getProgress() const noexcept { return progress; } // as given
    static double clampedProgress (double progress) noexcept;

    // The component's bounds for a bar whose top-left corner is at `barTopLeft` (parent
    // coordinates, pixels), at the current uiScale.
    juce::Rectangle<int> boundsForBarAt (juce::Point<float> barTopLeft) const;
    // The lit bar in the component's coordinates.
    juce::Rectangle<float> barArea() const;

    void paint (juce::Graphics& g) override;

private:
    float margin() const;

    double width;
    double progress;
};
