/*
 * Listens to the mouse events of a control and its children, keeps one hover flag from the enters
 * and exits, and calls back when it flips.
 */
#include "widgets/hover_watcher.h"

HoverWatcher::HoverWatcher (juce::Component& c, std::function<void()> changed)
    : control (c), onChange (std::move (changed))
{
    control.addMouseListener (this, true);
}

// control is held by reference, so it must outlive the watcher.
HoverWatcher::~HoverWatcher() { control.removeMouseListener (this); }

bool HoverWatcher::isOver (const juce::MouseEvent& e) const
{
    return hovered && control.getLocalBounds().toFloat().contains (e.getEventRelativeTo (&control).position);
}

void HoverWatcher::mouseEnter (const juce::MouseEvent&) { set (true); }

void HoverWatcher::mouseExit (const juce::MouseEvent& e)
{
    // Moving onto a child sends an exit whose position still lies inside the control.
    set (control.getLocalBounds().toFloat().contains (e.getEventRelativeTo (&control).position));
}

void HoverWatcher::set (bool isOverNow)
{
    if (isOverNow == hovered)
        return;
    // Stored before the callback, so isHovered() already gives the new state there.
    hovered = isOverNow;
    if (onChange)
        onChange();
}
