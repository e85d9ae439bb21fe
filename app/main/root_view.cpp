/*
 * Owns one content component and keeps it filling the view, both when it is swapped in and at
 * later resizes.
 */
#include "main/root_view.h"

namespace app
{
RootView::RootView()
{
    setSize (defaultWidth, defaultHeight);
}

void RootView::setContent (std::unique_ptr<juce::Component> newContent)
{
    if (content != nullptr)
        removeChildComponent (content.get());
    content = std::move (newContent);
    if (content != nullptr)
    {
        addAndMakeVisible (*content);
        content->setBounds (getLocalBounds());
    }
}

void RootView::resized()
{
    // The constructor's setSize already leads here, before there is any content.
    if (content != nullptr)
        content->setBounds (getLocalBounds());
}
} // namespace app
