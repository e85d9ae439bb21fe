#pragma once

#include "widgets/level_meter.h"

// The master meter of the bus section: the channel meter's bars in a wider geometry, with a
// scale and the "L" / "R" label beside each bar and a dB scale between them, 191 design units
// wide. Its row is `height` + 56 × uiScale high (547 × uiScale for the master); the labels reach
// 13.5 design units below the row, which getPreferredBounds covers: centre the row, not the whole
// bounds, in the well. Message thread only.
class LRGradientProgress : public LevelMeter
{
public:
    static constexpr double designWidth = 191;
    static constexpr double rowExtra = 56; // design units of the row beyond the bar area

    // `height` is already scaled; `muteKey` is the buttonStateMap key of the master MUTE.
    LRGradientProgress (double leftValue, double rightValue, double height, std::string muteKey, Clock clock = {});

    juce::Rectangle<int> getPreferredBounds() const override;
    float rowHeight() const;

    // Where each part lies at the current uiScale and height (component coordinates).
    juce::Rectangle<float> barArea (bool rightChannel) const override;
    juce::Rectangle<float> ledArea (bool rightChannel) const override;
    juce::Rectangle<float> coverArea (bool rightChannel) const override;
    juce::Rectangle<float> labelArea (bool rightChannel) const;

private:
    void paintArtwork (juce::Graphics& g) const override;
    juce::String artworkVariant() const override;
    float barCorner() const override;
    float coverCorner() const override;
};
