#pragma once

// Helpers of the control tests: synthetic mouse and wheel events, snapshots and pixel probes.

#include "widgets/image_slider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace control_testing
{
// Records every value a control reports.
struct Reports
{
    std::vector<double> values;
    auto callback()
    {
        return [this] (double v) { values.push_back (v); };
    }
};

juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position, juce::Point<float> downAt,
                             int clicks = 1, bool dragged = false);

// A press at `from`, drags through `to` in `steps` even steps, and a release.
void drag (juce::Component& target, juce::Point<float> from, juce::Point<float> to, int steps);
void click (juce::Component& target, juce::Point<float> at);
void doubleClick (juce::Component& target, juce::Point<float> at);
// One wheel event of dy logical pixels (positive downwards), as JUCE reports it.
void wheel (juce::Component& target, juce::Point<float> at, double dyPixels);

juce::MouseWheelDetails wheelDetails (double dyPixels);

// Where a slider value lies on the slider's component (on the track's centre line).
juce::Point<float> pointFor (const ImageSlider& slider, double value, double lo, double hi);

juce::Image snapshot (juce::Component& c);
// Writes a PNG under the build tree (for a look at the rendering) and returns its path.
juce::File savePng (const juce::Image& image, const juce::String& name);
// Whether some pixel inside `area` is close to `colour` (each channel within tolerance).
bool hasColourIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 12);
}
