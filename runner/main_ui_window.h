#pragma once

#include "main/root_view.h"
#include "plugins/x11_size_hints.h"
#include "window_refresh.h"
#include "window_description.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace plugins
{
class PluginRegistry;
}

namespace runner
{
// The main window: a DocumentWindow with a title bar drawn by JUCE, so that its size limits and
// fixed aspect ratio hold for every drag. The limits and the aspect ratio apply to the content
// (the UI library's view), not to the frame; the desktop's window manager is told them too (as
// size hints of the whole frame, with the title bar as the base size), so that its own resizes and
// maximise keep them. The window carries the program's icon. Its title bar buttons have the
// component IDs "window.close", "window.maximise" and "window.minimise". Its display refresh is
// driven on the message thread and stops while it has nothing to paint (WindowRefresh). Message
// thread only.
class MainUiWindow : public juce::DocumentWindow
{
public:
    // A window with the frame, style and title of `description`, not yet shown.
    MainUiWindow (const WindowDescription& description, plugins::PluginRegistry& registry);
    ~MainUiWindow() override;

    // Hosts the UI library's root view without taking its size, then registers the plug-ins.
    void awakeFromNib();

    app::RootView& rootView() noexcept { return *root; }

    // Limits and aspect ratio of the content; the frame follows them at every resize. After a
    // change of them, or of whether the window is resizable, call limitsChanged.
    juce::ComponentBoundsConstrainer& contentConstrainer() noexcept { return constrainer; }
    // Tells the desktop's window manager the limits, the aspect ratio and the frame as they are now.
    void limitsChanged();
    // The frame's size for a content of `contentSize`, and the other way round.
    juce::Rectangle<int> frameForContent (juce::Rectangle<int> content);
    juce::Rectangle<int> contentForFrame (juce::Rectangle<int> frame);
    // `frame` at the same place, with its content clamped to the minimum and maximum size.
    juce::Rectangle<int> clampedFrame (juce::Rectangle<int> frame);

    // Maximised: the largest content that the limits and the screen's work area allow, centred
    // on the work area. Leaving it puts back the frame from before.
    void setMaximised (bool shouldBeMaximised);
    bool isMaximised() const noexcept { return maximised; }

    // Hides the window for good and reports onClosed.
    void closeWindow();

    // A close request of the user or the desktop (title bar button, WM_DELETE_WINDOW). Unset:
    // the window closes.
    std::function<void()> onCloseRequest;
    std::function<void()> onClosed;
    std::function<void()> onResized;
    std::function<void()> onMaximised;

    void paintOverChildren (juce::Graphics& g) override;
    void closeButtonPressed() override;
    void maximiseButtonPressed() override;
    void resized() override;
    void parentHierarchyChanged() override; // a new native window gets the icon and the hints
    void lookAndFeelChanged() override;     // makes the title bar buttons again

private:
    void nameTitleBarButtons();
    FrameSizeHints sizeHintsNow();

    class ContentConstrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        explicit ContentConstrainer (MainUiWindow& owner);
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                          const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                          bool isStretchingBottom, bool isStretchingRight) override;

    private:
        MainUiWindow& window;
    };

    plugins::PluginRegistry& registry;
    ContentConstrainer constrainer { *this };
    std::unique_ptr<app::RootView> root;
    const std::vector<juce::Image> icons;
    X11SizeHints sizeHints { *this, [this] { return sizeHintsNow(); } };
    bool maximised = false;
    juce::Rectangle<int> frameBeforeMaximised;
    WindowRefresh refresh { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainUiWindow)
};

// The largest content size within `available` that keeps `constrainer`'s limits and aspect ratio.
juce::Rectangle<int> largestContentWithin (juce::Rectangle<int> available, const juce::ComponentBoundsConstrainer& constrainer);
} // namespace runner
