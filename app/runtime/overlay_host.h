#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

namespace runtime
{
enum class RoutePlacement
{
    centred, // kept centred in the host at the component's own size
    asGiven, // at the bounds the caller gave the component (host coordinates)
    fill     // the host's whole area
};

// How a route is placed, what its barrier looks like, and how it closes.
struct RouteOptions
{
    RoutePlacement placement = RoutePlacement::centred;
    juce::Colour barrierColour = juce::Colours::transparentBlack;
    bool dismissOnTapOutside = false;  // a tap on the barrier closes the route
    bool dismissOnEscape = false;      // the Escape key closes the route
    std::function<void()> onTapOutside; // called for a tap on the barrier (before any dismissal)
    std::function<void()> onEscape;     // called for the Escape key while the route is on top (before any dismissal)
    std::function<void()> onClosed;     // called once when the route closes, however it closes
};

// The navigator and overlay of the main window: it fills the window, shows the application's
// content at the bottom, the routes (dialogs, drop-down pop-ups) above it, each behind a modal
// barrier, and the root overlay's entries (toasts) above everything.
//
// A route owns its component. While routes are open, the content and the routes below the top
// one take no mouse clicks: a tap on the top route's barrier (outside its component) calls its
// onTapOutside, or closes the route when it is dismissed by taps. Closed routes vanish at once
// and are destroyed a moment later, so a route may close itself from its own click handler.
//
// A route takes the keyboard focus when it opens and, when it closes holding it, gives it back to
// where it was before (else to the route now on top, else to nothing). The Escape key reaches the
// top route whatever has the focus, also none at all: the host hears the keys of its whole window
// that no component took.
//
// Message thread only.
class OverlayHost : public juce::Component
{
public:
    OverlayHost();
    ~OverlayHost() override;

    // The content under every route (not owned; it must outlive the host or be cleared first).
    void setContent (juce::Component* content);
    juce::Component* getContent() const noexcept { return content; }

    // Opens a route on top of the others; gives its component.
    juce::Component& push (std::unique_ptr<juce::Component> component, RouteOptions options = {});

    // Closes the top route; false when no route is open.
    bool pop();

    // Closes the route that shows `component` and every route above it; false when no route shows it.
    bool popUntilBelow (const juce::Component& component);

    // Closes every route, the top one first (the device was lost, the window closes).
    void popAll();

    size_t routeCount() const noexcept { return routes.size(); }
    juce::Component* topRoute() const noexcept;

    // Entries of the root overlay: above every route, never taking mouse clicks. Removing an
    // entry (or destroying the host) destroys it.
    juce::Component& insertEntry (std::unique_ptr<juce::Component> entry);
    void removeEntry (const juce::Component& entry);
    size_t entryCount() const noexcept { return entries.size(); }

    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void parentHierarchyChanged() override;

private:
    class Route;
    class WindowKeys;

    void close (size_t index);
    void giveFocusBack (juce::Component* before);
    void listenToWindow();
    void discard (std::unique_ptr<juce::Component> component);
    void restack();

    juce::Component* content = nullptr;
    std::vector<std::unique_ptr<Route>> routes;
    std::vector<std::unique_ptr<juce::Component>> entries;
    std::unique_ptr<WindowKeys> windowKeys;
    juce::Component::SafePointer<juce::Component> window; // the top-level component windowKeys listens to
};
} // namespace runtime
