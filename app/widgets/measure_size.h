#pragma once

// A wrapper that reports the size of what it shows: its child fills it, and after a layout that
// gave the child a size other than the one last reported, the new size is reported once, after
// the current event (the frame). The first layout reports unless the size is zero. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MeasureSize : public juce::Component
{
public:
    using OnChange = std::function<void (int width, int height)>;

    // `child` is not owned: it must outlive the wrapper. The callback is the one for the wrapper's life.
    MeasureSize (juce::Component& child, OnChange onChange);

    // The child size last taken for a report (0 × 0 at first).
    juce::Rectangle<int> getOldSize() const noexcept { return oldSize; }

    void resized() override;

private:
    juce::Component& child;
    const OnChange onChange;
    juce::Rectangle<int> oldSize;
};
