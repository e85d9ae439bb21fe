#pragma once

// The balance (pan) slider of the input strips: -50 (left, "L") .. +50 (right, "R"), filled from the
// centre to the thumb; a press or drag on the track reports the value unrounded, a double-click
// centres it. No wheel, no value box. UI thread.

#include "widgets/image_slider.h"
#include "widgets/value_control.h"

#include <functional>

class LrSlider : public ValueControl
{
public:
    // min and max are accepted for the owners' sake; the range is always -50..50.
    LrSlider (double value, double min, double max);

    // Owner refresh: the owner's value (clamped), without a report.
    void setValue (double value);
    double getValue() const { return value; }
    juce::Rectangle<int> getPreferredBounds() const;
    ImageSlider& getSlider() { return slider; }

    // The balance track: 132 long, its top 25 * uiScale down, 2 * uiScale^2 thick, filled between
    // the centre and the thumb.
    struct StTrackShape
    {
        static TrackRect preferredRect (const TrackFrame& frame, float scale);
        static void paint (juce::Graphics& g, const TrackRect& track, float thumbX, juce::Colour active);
    };

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void showOwnerValue() override { setValue (owner); }

    double value, owner; // shown; the owner's last
    ImageSlider slider;
};
