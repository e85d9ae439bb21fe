#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A named place a user can click: a control's component ID, or a part drawn inside one component.
struct LayoutTarget
{
    juce::String id;
    juce::Rectangle<int> bounds;
};

// A component that draws several controls itself (a dialog's buttons, a list's entries) names them
// here, in its own coordinates, so that the layout dump and tests can reach them. Message thread.
class LayoutTargets
{
public:
    virtual ~LayoutTargets() = default;
    virtual std::vector<LayoutTarget> layoutTargets() const = 0;
};
