#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace app
{
// The UI library's root view: the one component that the host puts into its main window. It
// shows one content component, sized to fill it. Message thread only.
class RootView : public juce::Component
{
public:
    // The view's own size before a host lays it out.
    static constexpr int defaultWidth = 800;
    static constexpr int defaultHeight = 600;

    RootView();

    // Replaces what the view shows.
    void setContent (std::unique_ptr<juce::Component> newContent);
    juce::Component* getContent() const noexcept { return content.get(); }

    void resized() override;

private:
    std::unique_ptr<juce::Component> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RootView)
};
} // namespace app
