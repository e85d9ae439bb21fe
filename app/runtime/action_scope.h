#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

namespace runtime
{
// A part of the window that rules over the user's actions on the controls inside it: a tap, a
// wheel step, a typed value, a drag's moves and its end, a choice in a drop-down list. It may
// refuse an action (the console refuses every one while it is hidden, also the moves of a drag
// that outlives its hiding: JUCE keeps sending a drag to the component it began on), and it
// follows every action it let run (the console updates at once, as after a message from the
// mixer). Message thread only.
class ActionScope
{
public:
    virtual ~ActionScope() = default;

    // Whether the user's action on `control`, a component inside the scope, may run now.
    virtual bool takesAction (const juce::Component& control) const = 0;
    // An action on a control inside the scope ran.
    virtual void actionRan() = 0;
};

// Runs `action`, the user's action on `control`, as the nearest ActionScope above the control
// allows, and lets the scope follow it; outside any scope the action just runs. Whether it ran.
// The action may destroy the control.
bool runAction (juce::Component& control, const std::function<void()>& action);
} // namespace runtime
