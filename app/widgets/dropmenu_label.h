#pragma once

// What a drop-down selector shows for the value its page gives it: the label of the item with that
// value and the value of the entry marked as selected. Pure; any thread.

#include <juce_core/juce_core.h>

#include <vector>

struct DropMenuItem
{
    juce::String label;
    int value = 0;
};

struct DropMenuChoice
{
    juce::String label;
    int selectedValue = -1;
};

// `value` -1 means no choice: the first item's label, and its entry selected. A value no item
// has shows the first item's label and marks no entry. With no items the label stays `previous`.
DropMenuChoice dropMenuChoice (const std::vector<DropMenuItem>& items, int value, const juce::String& previous);
