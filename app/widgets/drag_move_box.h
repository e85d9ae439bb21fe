#pragma once

// A handle that the user drags inside its parent: it shows its child moved by a translation from
// its home place, keeps that translation inside the parent while dragged, and reports each move,
// the end of a drag and each mouse-wheel step. The owner sets the translation (for instance from
// a model after each reported move); a drag goes on from whatever the owner last set. UI thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "widgets/global_eq/eq_handles.h"

class DragMoveBox : public juce::Component
{
public:
    using Translation = global_eq::Translation;

    // The box is the child's size; its home is its top-left corner as the parent lays it out.
    DragMoveBox (int index, std::unique_ptr<juce::Component> child);

    int getIndex() const noexcept { return index; }

    // The owner's translation. A drag in progress goes on from it.
    void setTranslation (Translation translation);
    Translation getTranslation() const noexcept { return last; }

    // Each move with the new (limited) translation; the drag's end with the last one; each wheel
    // event with its step (the vertical delta in logical pixels truncated, / 4 / 100).
    std::function<void (int index, Translation)> onDrag;
    std::function<void (int index, Translation)> onDragEnd;
    std::function<void (int index, double step)> onScroll;

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    juce::Point<double> pointerInParent (const juce::MouseEvent&) const;
    void show (Translation translation);

    const int index;
    std::unique_ptr<juce::Component> child;
    Translation last, running;
    juce::Point<double> lastPointer;
    bool dragging = false;
};
