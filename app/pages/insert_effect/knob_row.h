#pragma once

// The knobs of the chosen effect model: one effect knob (80 x 80 face) per parameter given, in a row
// of cells [lead space, knob, trail space] that starts at the left, is centred or spreads out. The
// row keeps its knobs for the run: a new model takes the knobs it needs (the range, default and
// caption of its parameters) and hides the others. Knob n has the component ID "<prefix>.<n>" and
// its value box "<prefix>.<n>.value". The owner stores and sends what a knob reports and gives the
// values back (setValues), which repaints only the knobs whose value changed. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "model/QZModuleModel.h"
#include "pages/insert_effect/insert_effect_layout.h"
#include "pages/insert_effect/shown_value.h"
#include "widgets/effect_knob.h"

class KnobRow : public juce::Component
{
public:
    // Design units.
    struct Cells
    {
        float lead, trail;
        insert_effect_layout::Flow flow;
    };

    explicit KnobRow (juce::String idPrefix);

    // Knobs for these parameters, in this order.
    void setParameters (std::span<const Alg* const> params, Cells cells);
    // The value of each knob, in order (missing values leave their knob as it is).
    void setValues (std::span<const double> values);

    size_t knobCount() const noexcept { return used; }
    Knob& knob (size_t n) { return *knobs[n]; }

    // A knob reported a value: its position in the row and the value.
    std::function<void (size_t knob, double value)> onChanged;

    void resized() override;

private:
    juce::String prefix;
    Cells cells { 0, 0, insert_effect_layout::Flow::start };
    std::vector<std::unique_ptr<Knob>> knobs;
    std::vector<ShownValue> shown;
    size_t used = 0;
};
