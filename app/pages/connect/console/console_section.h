#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "runtime/action_scope.h"

// What the sections live in: the console screen derives from it, and a section's isConsoleShown
// looks no further up. It is the scope of the user's actions on every control of the console: an
// action runs only while its control is shown on the shown console (one guard for every section),
// and the console follows each action at once (actionRan). Message thread only.
class ConsoleRoot : public juce::Component, public runtime::ActionScope
{
public:
    using juce::Component::Component;

    bool takesAction (const juce::Component& control) const override;
};

// One section of the mixing console (the input strips, the insert-effect panel, the playback
// channels, the reverb, the bus and master section, the status bar, the settings menu). Made once
// with the console and kept for the run; while the console is not shown it is hidden, never
// destroyed.
//
// update() follows the models and buttonStateMap after every message from the mixer: each control
// compares what it shows with what it should show and repaints only when they differ, so a meter
// stream repaints the meters and nothing else. consoleShown() runs when the console shows for a
// new connection: what belongs to one connection (meter values, delayed redraws, open menus and
// dialogs, the local default lists) goes back to its start; what lives for the run (isMicPage,
// the tab, buttonStateMap) stays. A section reads the module catalogue when it updates, never in
// its constructor.
//
// Message thread only. The section's own bus handlers, timers and delayed redraws do nothing while
// the console is hidden (isConsoleShown); the user's actions on its controls do not run then
// (ConsoleRoot).
class ConsoleSection : public juce::Component
{
public:
    using juce::Component::Component;

    virtual void update() {}
    virtual void consoleShown() {}

protected:
    // Whether this section and every component above it up to the console is visible (the console
    // is the shown screen). Works without a window, for headless tests too.
    bool isConsoleShown() const;
};
