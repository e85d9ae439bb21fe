#pragma once

// What the effect knob and the send knob share: the knob's behaviour (KnobModel), the vertical drag
// on the knob body, the wheel while the pointer is over the knob, the value box with typed entry and
// the Alt reset, and the report of every value to the owner. The two knobs differ in layout and
// drawing. UI thread.

#include "widgets/hover_watcher.h"
#include "widgets/knob_model.h"
#include "widgets/value_box.h"
#include "widgets/value_control.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class RotaryKnob : public ValueControl
{
public:
    ~RotaryKnob() override;

    // Owner refresh: the owner's value, shown at once, without a report (also mid-drag or typing).
    void setValue (double value);
    double getValue() const { return model.value(); }
    bool isHovered() const { return hover.isHovered(); }
    ValueBox& getValueBox() { return box; }

    // onChanged hears every reported value (drag updates and end, wheel steps, typing start and
    // commit, Alt down and up), changed or not; reportDrag() names the drag of a drag's reports.

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

protected:
    RotaryKnob (double value, double min, double max, double defaultValue);

    // The area that takes the vertical drag.
    virtual juce::Rectangle<float> bodyArea() const = 0;
    void refresh();
    void showOwnerValue() override { setValue (model.ownerValue()); }

    KnobModel model;
    ValueBox box { typed_entry::Filter::leadingInteger };
    HoverWatcher hover { *this, [this] { repaint(); } };

private:
    float lastDragY = 0;
    DragId drag; // set from the first move of a drag on the body to its release
};
