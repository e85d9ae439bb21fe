#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/progress_widget.h"

// The connect screen's progress bar (handshake or firmware transfer): the track images at
// 442 x 20 design units with the thin progress bar over them. Message thread only.
class ConnectProgressBar : public juce::Component
{
public:
    static constexpr double designWidth = 442.0;
    static constexpr double designHeight = 20.0;

    ConnectProgressBar();

    // 0..1; outside drawn clamped, not a number drawn as 0.
    void setProgress (double newProgress);
    double getProgress() const noexcept { return progress; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    double progress = 0.0;
    ProgressWidget bar { 425.0 };
};
