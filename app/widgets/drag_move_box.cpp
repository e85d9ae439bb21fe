/*
 * Moves a component with a transform while its bounds stay at the home place. mouseDown notes the
 * pointer, mouseDrag adds each pointer step to running, limits the sum to the parent and shows the
 * result, and mouseUp reports the end. last is the translation on show; running is the drag's own
 * sum, which may go beyond the limits. Callbacks are called through runtime::runAction.
 */
#include "widgets/drag_move_box.h"

#include "runtime/action_scope.h"
#include "widgets/value_rules.h"

DragMoveBox::DragMoveBox (int i, std::unique_ptr<juce::Component> c) : index (i), child (std::move (c))
{
    if (child != nullptr)
    {
        // The child must not take the press, or the box would get no drag.
        child->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*child);
    }
}

void DragMoveBox::setTranslation (Translation translation)
{
    // running is replaced even when the shown place stays the same, so a drag goes on from the
    // owner's value and not from its own sum.
    running = translation;
    if (translation != last)
        show (translation);
}

void DragMoveBox::show (Translation translation)
{
    last = translation;
    setTransform (juce::AffineTransform::translation (static_cast<float> (translation.x), static_cast<float> (translation.y)));
}

void DragMoveBox::resized()
{
    if (child != nullptr)
        child->setBounds (getLocalBounds());
}

juce::Point<double> DragMoveBox::pointerInParent (const juce::MouseEvent& e) const
{
    // The box moves under the pointer, so its own coordinates would shift with each step; the
    // parent's stay still.
    auto* parent = getParentComponent();
    return (parent != nullptr ? e.getEventRelativeTo (parent).position : e.position).toDouble();
}

void DragMoveBox::mouseDown (const juce::MouseEvent& e)
{
    lastPointer = pointerInParent (e);
    running = last;
    dragging = false;
}

void DragMoveBox::mouseDrag (const juce::MouseEvent& e)
{
    const auto pointer = pointerInParent (e);
    const auto delta = pointer - lastPointer;
    lastPointer = pointer;
    if (delta.isOrigin())
        return;
    dragging = true;
    running += delta;

    const auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // getPosition ignores the transform and therefore gives the home corner, not the place on
    // show.
    const auto shown = global_eq::limitedTranslation (running, getPosition().toDouble(),
                                                      { double (parent->getWidth()), double (parent->getHeight()) },
                                                      { double (getWidth()), double (getHeight()) });
    if (! shown)
        return;
    runtime::runAction (*this, [this, moved = *shown] {
        show (moved);
        if (onDrag)
            onDrag (index, last);
    });
}

void DragMoveBox::mouseUp (const juce::MouseEvent&)
{
    // The flag is cleared before the report; a press without movement reports no end.
    if (! std::exchange (dragging, false))
        return;
    if (onDragEnd)
        runtime::runAction (*this, [this] { onDragEnd (index, last); });
}

void DragMoveBox::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto step = global_eq::wheelQStep (value_rules::wheelPixels (wheel.deltaY));
    DBG ("Scroll Event: " << step);
    if (onScroll)
        runtime::runAction (*this, [this, step] { onScroll (index, step); });
}
