/*
 * Feeds drags, wheel turns and typed entry into the model, then passes what the model returns to
 * the owner. Where a value can change, the box is refreshed before the report goes out, so an
 * owner that reads the knob in its callback finds the screen and the model in step. A drag gets
 * its id on the first move and keeps it until release, which ties its reports together.
 */
#include "widgets/rotary_knob.h"

#include <utility>

#include "widgets/value_rules.h"

RotaryKnob::RotaryKnob (double value, double min, double max, double defaultValue)
    : model (value, min, max, defaultValue)
{
    setWantsKeyboardFocus (false);
    box.setWatchesAlt (true);
    box.onTypingStarted = [this] { repaint(); };
    box.textOnFocus = [this] { return model.typingText(); };
    box.onFocusGained = [this] {
        (void) model.altChanged (false); // a key-up missed in an earlier entry does not block Alt
        report (model.focusGained());
    };
    box.onCommit = [this] (const juce::String& text) {
        const auto reported = model.commit (text);
        refresh();
        report (reported);
    };
    box.onAltChanged = [this] (bool isDown) {
        if (const auto reported = model.altChanged (isDown))
        {
            box.setFieldText (model.typingText());
            refresh();
            report (*reported);
        }
    };
    addAndMakeVisible (box);
    box.addMouseListener (this, false); // a drag that starts on the number still turns the knob
    refresh();
}

RotaryKnob::~RotaryKnob() { box.removeMouseListener (this); }

void RotaryKnob::setValue (double value)
{
    model.setOwnerValue (value);
    refresh();
}

void RotaryKnob::refresh()
{
    box.setShownText (model.shownText());
    repaint();
}

void RotaryKnob::mouseDown (const juce::MouseEvent& event)
{
    drag = {};
    // Presses on the number arrive here through the listener in the box's coordinates, so they are
    // converted before they are compared with later positions.
    lastDragY = event.getEventRelativeTo (this).position.y;
}

void RotaryKnob::mouseDrag (const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo (this);
    if (! drag)
    {
        // Tests where the press began, not where the pointer is now: a drag may leave the body and
        // go on, but one begun outside stays ignored.
        if (! bodyArea().contains (e.mouseDownPosition))
            return;
        drag = DragId::next();
    }
    const auto dy = e.position.y - lastDragY;
    lastDragY = e.position.y;
    const auto reported = model.dragUpdate (dy);
    refresh();
    report (reported, drag);
}

void RotaryKnob::mouseUp (const juce::MouseEvent&)
{
    if (! drag)
        return;
    // The exchange empties the member before report() runs, yet the report still carries the old
    // id.
    report (model.dragEnd(), std::exchange (drag, {}));
}

void RotaryKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Without this test one wheel step over the number would be counted twice.
    if (e.eventComponent != this)
        return; // the number's own wheel events reach the knob through its parent chain as well
    const auto reported = model.wheel (value_rules::wheelPixels (wheel.deltaY), hover.isOver (e));
    refresh();
    report (reported);
}
