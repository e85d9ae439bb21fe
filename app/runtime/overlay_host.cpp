#include "runtime/overlay_host.h"

namespace runtime
{
// One open route: the barrier over the whole host, with the route's component in it.
class OverlayHost::Route : public juce::Component
{
public:
    Route (OverlayHost& hostToUse, std::unique_ptr<juce::Component> shown, RouteOptions routeOptions)
        : host (hostToUse), component (std::move (shown)), options (std::move (routeOptions)),
          focusBefore (juce::Component::getCurrentlyFocusedComponent())
    {
        setWantsKeyboardFocus (true);
        addAndMakeVisible (*component);
    }

    juce::Component& shown() const noexcept { return *component; }
    const RouteOptions& getOptions() const noexcept { return options; }
    // What had the keyboard focus when the route opened (nullptr: nothing, or it is gone).
    juce::Component* focusedBefore() const noexcept { return focusBefore.getComponent(); }

    void layOut (juce::Rectangle<int> area)
    {
        setBounds (area);
        switch (options.placement)
        {
            // Only the position changes, so the component must bring its own size. In an 800x600
            // host the centre is (400, 300), and a 200x100 component lands at (300, 250).
            case RoutePlacement::centred: component->setCentrePosition (getLocalBounds().getCentre()); break;
            case RoutePlacement::fill: component->setBounds (getLocalBounds()); break;
            case RoutePlacement::asGiven: break;
        }
    }

    void paint (juce::Graphics& g) override
    {
        if (! options.barrierColour.isTransparent())
            g.fillAll (options.barrierColour);
    }

    // A press that reaches the barrier itself is outside the route's component.
    void mouseDown (const juce::MouseEvent&) override
    {
        // onTapOutside may destroy this route, so members are read again only if the pointer still
        // holds.
        const juce::Component::SafePointer<Route> self (this);
        if (options.onTapOutside)
            options.onTapOutside();
        // This also closes routes stacked above. If onTapOutside has already closed this route,
        // the search finds nothing and nothing more is closed.
        if (self != nullptr && options.dismissOnTapOutside)
            host.popUntilBelow (*component);
    }

    void closed()
    {
        // Moved to a local, so the callback does not depend on the route's member while it runs.
        if (auto onClosed = std::move (options.onClosed))
            onClosed();
    }

private:
    OverlayHost& host;
    std::unique_ptr<juce::Component> component;
    RouteOptions options;
    juce::Component::SafePointer<juce::Component> focusBefore;
};

// The keys of the host's window that no component took on their way up from the focus (or that
// reached the window with the focus nowhere).
class OverlayHost::WindowKeys : public juce::KeyListener
{
public:
    explicit WindowKeys (OverlayHost& h) : host (h) {}
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override { return host.keyPressed (key); }

private:
    OverlayHost& host;
};

OverlayHost::OverlayHost() : windowKeys (std::make_unique<WindowKeys> (*this))
{
    setInterceptsMouseClicks (false, true);
    setWantsKeyboardFocus (false);
    listenToWindow();
}

OverlayHost::~OverlayHost()
{
    if (window != nullptr)
        window->removeKeyListener (windowKeys.get());
    // Closing callbacks may reach back into the host: run them while it is whole.
    while (! routes.empty())
    {
        auto route = std::move (routes.back());
        routes.pop_back();
        route->closed();
    }
    entries.clear();
}

void OverlayHost::setContent (juce::Component* newContent)
{
    if (content != nullptr)
        removeChildComponent (content);
    content = newContent;
    if (content != nullptr)
    {
        // Z-order 0 is the back, so new content goes below routes that are already open.
        addAndMakeVisible (*content, 0);
        content->setBounds (getLocalBounds());
    }
}

juce::Component& OverlayHost::push (std::unique_ptr<juce::Component> component, RouteOptions options)
{
    jassert (component != nullptr);
    auto& shown = *component;
    routes.push_back (std::make_unique<Route> (*this, std::move (component), std::move (options)));
    auto& route = *routes.back();
    addAndMakeVisible (route);
    route.layOut (getLocalBounds());
    restack();
    if (route.isShowing())
        route.grabKeyboardFocus();
    return shown;
}

bool OverlayHost::pop()
{
    if (routes.empty())
        return false;
    close (routes.size() - 1);
    return true;
}

bool OverlayHost::popUntilBelow (const juce::Component& component)
{
    for (size_t i = 0; i < routes.size(); ++i)
    {
        if (&routes[i]->shown() == &component)
        {
            // Closes from the top down: with routes A, B, C and B given, C closes, then B, and A
            // stays. The size is read again each time because an onClosed may push or pop routes
            // itself.
            while (routes.size() > i)
                close (routes.size() - 1);
            return true;
        }
    }
    return false;
}

void OverlayHost::popAll()
{
    while (! routes.empty())
        close (routes.size() - 1);
}

juce::Component* OverlayHost::topRoute() const noexcept
{
    return routes.empty() ? nullptr : &routes.back()->shown();
}

juce::Component& OverlayHost::insertEntry (std::unique_ptr<juce::Component> entry)
{
    jassert (entry != nullptr);
    auto& inserted = *entry;
    // Neither the entry nor its children take clicks, so the routes and content below stay usable.
    inserted.setInterceptsMouseClicks (false, false);
    entries.push_back (std::move (entry));
    addAndMakeVisible (inserted);
    inserted.setBounds (getLocalBounds());
    restack();
    return inserted;
}

void OverlayHost::removeEntry (const juce::Component& entry)
{
    for (auto it = entries.begin(); it != entries.end(); ++it)
    {
        if (it->get() == &entry)
        {
            auto removed = std::move (*it);
            entries.erase (it);
            removeChildComponent (removed.get());
            discard (std::move (removed));
            return;
        }
    }
}

void OverlayHost::resized()
{
    const auto area = getLocalBounds();
    if (content != nullptr)
        content->setBounds (area);
    for (auto& route : routes)
        route->layOut (area);
    for (auto& entry : entries)
        entry->setBounds (area);
}

bool OverlayHost::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey || routes.empty())
        return false;
    const SafePointer<Route> top (routes.back().get());
    const auto onEscape = top->getOptions().onEscape;
    if (! onEscape && ! top->getOptions().dismissOnEscape)
        return false;
    if (onEscape)
        onEscape();
    if (top != nullptr && top->getOptions().dismissOnEscape)
        popUntilBelow (top->shown());
    return true;
}

void OverlayHost::parentHierarchyChanged() { listenToWindow(); }

// Listens to the keys of the top-level component the host now stands in (itself while it has no parent).
void OverlayHost::listenToWindow()
{
    auto* top = getTopLevelComponent();
    if (top == window.getComponent())
        return;
    if (window != nullptr)
        window->removeKeyListener (windowKeys.get());
    window = top;
    window->addKeyListener (windowKeys.get());
}

void OverlayHost::close (size_t index)
{
    auto route = std::move (routes[index]);
    routes.erase (routes.begin() + static_cast<std::ptrdiff_t> (index));
    const bool heldFocus = route->hasKeyboardFocus (true);
    removeChildComponent (route.get());
    if (heldFocus)
        giveFocusBack (route->focusedBefore());
    route->closed();
    discard (std::move (route));
}

void OverlayHost::giveFocusBack (juce::Component* before)
{
    if (before != nullptr && before->isShowing())
        before->grabKeyboardFocus();
    else if (! routes.empty() && routes.back()->isShowing())
        routes.back()->grabKeyboardFocus();
    else
        juce::Component::unfocusAllComponents();
}

// Destroys a component after the current event: it may be the one whose handler is running.
// Without a message loop (at shutdown) it goes at once.
void OverlayHost::discard (std::unique_ptr<juce::Component> component)
{
    // The empty lambda only carries ownership: the component dies with it. The shared_ptr is there
    // because the callback must be copyable.
    juce::MessageManager::callAsync ([doomed = std::shared_ptr<juce::Component> (std::move (component))] {});
}

// Content at the bottom, then the routes in order, then the root overlay's entries.
void OverlayHost::restack()
{
    // Each call raises one component above all its siblings, so the last one raised ends on top:
    // routes A, B and entry E give content, A, B, E. The false keeps the keyboard focus where it
    // is.
    for (auto& route : routes)
        route->toFront (false);
    for (auto& entry : entries)
        entry->toFront (false);
}
} // namespace runtime
