#pragma once

// Where the controls a user can click lie in a tree of components: every showing component with
// a component ID, and the parts named by the components that draw several controls themselves
// (LayoutTargets), for the layout dump of the emulated program and for tests. Message thread.

#include <optional>
#include <vector>

#include "utils/layout_targets.h"

// The targets of `root` and everything inside it, in painting order (what lies on top comes
// later). A component is showing when it and each of its parents up to `root` are visible and
// some of it lies inside every one of them; its bounds are the part that does, relative to
// `root`, in logical pixels. A named part is kept, cut to its component in the same way, when
// it is not empty and has an ID.
std::vector<LayoutTarget> collectLayout (juce::Component& root);

// The first target of `root` with this ID, or nullopt.
std::optional<LayoutTarget> findLayoutTarget (juce::Component& root, const juce::String& id);
