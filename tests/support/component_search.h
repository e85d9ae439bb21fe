// Finds components of a type below a root (the root included), in child order, depth first: the
// entries of an open drop-down list, say. Header only. Message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace testing_support
{
template <typename T>
void collectAll (juce::Component& root, std::vector<T*>& found)
{
    if (auto* match = dynamic_cast<T*> (&root))
        found.push_back (match);
    for (auto* child : root.getChildren())
        collectAll (*child, found);
}

template <typename T>
std::vector<T*> findAll (juce::Component& root)
{
    std::vector<T*> found;
    collectAll (root, found);
    return found;
}
} // namespace testing_support
