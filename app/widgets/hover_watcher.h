#pragma once

// Whether the pointer is over a control, its children included (JUCE sends a control mouseExit when
// the pointer moves onto one of its children). UI thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class HoverWatcher : private juce::MouseListener
{
public:
    // onChange runs when the flag flips.
    HoverWatcher (juce::Component& control, std::function<void()> onChange);
    ~HoverWatcher() override;

    bool isHovered() const { return hovered; }
    // Hovered, and the event (from the control or a child) lies inside the control: a wheel event
    // that reaches the control while a drag holds the pointer elsewhere does not count.
    bool isOver (const juce::MouseEvent& e) const;

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void set (bool isOverNow);

    juce::Component& control;
    std::function<void()> onChange;
    bool hovered = false;
};
