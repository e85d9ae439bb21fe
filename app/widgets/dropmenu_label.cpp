/*
 * Picks the label and the marked entry in three steps: no items, no choice, then a search.
 */
#include "widgets/dropmenu_label.h"

#include <algorithm>

DropMenuChoice dropMenuChoice (const std::vector<DropMenuItem>& items, int value, const juce::String& previous)
{
    if (items.empty())
        return { previous, value };
    if (value == -1)
        return { items.front().label, items.front().value };
    // With duplicate values the first item gives the label.
    const auto match = std::find_if (items.begin(), items.end(), [value] (const auto& item) { return item.value == value; });
    return { match != items.end() ? match->label : items.front().label, value };
}
