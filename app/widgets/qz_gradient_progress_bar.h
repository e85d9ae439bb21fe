#pragma once

#include "widgets/level_meter.h"

// The channel meter of the input strips and the playback channels: two bars (left, right) on
// their backgrounds, a dB scale and its numbers, 96 design units wide. The bar area is `height`
// pixels high (304 × uiScale on the strips); the scale and numbers reach a little below it
// (getPreferredBounds covers them). Message thread only.
class QZGradientProgress : public LevelMeter
{
public:
    static constexpr double designWidth = 96;

    // `height` is already scaled; `muteKey` is the buttonStateMap key of the channel's MUTE.
    QZGradientProgress (double leftValue, double rightValue, double height, std::string muteKey, Clock clock = {});

    juce::Rectangle<int> getPreferredBounds() const override;

    // Where each part lies at the current uiScale and height (component coordinates).
    juce::Rectangle<float> barArea (bool rightChannel) const override;
    juce::Rectangle<float> ledArea (bool rightChannel) const override;
    juce::Rectangle<float> coverArea (bool rightChannel) const override;

private:
    void paintArtwork (juce::Graphics& g) const override;
    float barCorner() const override { return 0; }
    float coverCorner() const override;
};
