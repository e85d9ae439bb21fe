#pragma once

// The reverb send knob of the input strips: 0..100, the value arc without a pointer, the number in
// the face, the two end dots and the caption "SEND". Dragging moves one unit per pixel; Alt while
// typing sets 100. UI thread.

#include "widgets/knob_geometry.h"
#include "widgets/rotary_knob.h"

class SendKnob : public RotaryKnob
{
public:
    SendKnob (double value);

    juce::Rectangle<int> getPreferredBounds() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Rectangle<float> bodyArea() const override;
    knob_geometry::SendKnobLayout layout() const;
};
