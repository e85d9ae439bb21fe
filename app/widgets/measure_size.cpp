#include "widgets/measure_size.h"

MeasureSize::MeasureSize (juce::Component& shown, OnChange callback) : child (shown), onChange (std::move (callback))
{
    addAndMakeVisible (child);
}

void MeasureSize::resized()
{
    child.setBounds (getLocalBounds());
    const auto size = child.getLocalBounds();
    if (size == oldSize)
        return;
    oldSize = size;
    // reported after the event that laid it out, and never to a wrapper that is gone
    juce::MessageManager::callAsync ([self = juce::Component::SafePointer<MeasureSize> (this), size] {
        if (self != nullptr && self->onChange)
            self->onChange (size.getWidth(), size.getHeight());
    });
}
