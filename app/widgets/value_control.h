#pragma once

// The base of the value controls: the owner's callback, which hears every reported value directly
// (an unchanged value too: the controls do not go through juce::Value notifications, which drop
// those). UI thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class ValueControl : public juce::Component
{
public:
    std::function<void (double)> onChanged;

protected:
    void report (double v)
    {
        if (onChanged)
            onChanged (v);
    }

    void report (std::optional<double> v)
    {
        if (v)
            report (*v);
    }
};
