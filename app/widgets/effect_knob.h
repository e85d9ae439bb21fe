#pragma once

// The effect-parameter knob of the compressor, amplifier and reverb editors: an optional caption,
// the knob face with its value arc and pointer, and the value as a number that can be typed over.
// Dragging up raises the value (1 % of the range per pixel), the wheel while the pointer is over
// the knob steps it, Alt while typing restores the default. Sizes follow uiScale; the face size is
// the owner's (already scaled). UI thread.

#include "widgets/knob_geometry.h"
#include "widgets/rotary_knob.h"

#include <optional>

class Knob : public RotaryKnob
{
public:
    // width and height: the face size (owners pass 80 * uiScale for both).
    Knob (double value, double min, double max, double defaultValue, std::optional<juce::String> label,
          float width, float height);

    // Owner refresh of the parameter itself (another model chosen): range, default and caption.
    void setParameter (double min, double max, double defaultValue, std::optional<juce::String> label);
    void setFaceSize (float width, float height);
    // The size this knob wants at the current uiScale.
    juce::Rectangle<int> getPreferredBounds() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Rectangle<float> bodyArea() const override;
    knob_geometry::KnobLayout layout() const;

    std::optional<juce::String> label;
    float faceWidth, faceHeight;
};
