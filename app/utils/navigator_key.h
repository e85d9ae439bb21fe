#pragma once

#include "runtime/overlay_host.h"

// The key of the application's navigator: the entry point attaches the main window's overlay
// host to it; dialogs, drop-down pop-ups and toasts reach the host through it. Message thread only.
class NavigatorKey
{
public:
    // The attached host, or nullptr before the application is built (or after its host is gone).
    runtime::OverlayHost* currentState() const noexcept { return host.getComponent(); }

    void attach (runtime::OverlayHost* overlayHost) { host = overlayHost; }

private:
    juce::Component::SafePointer<runtime::OverlayHost> host;
};

// The one navigator key of the application.
NavigatorKey& navigatorKey();

// The navigator's component: the area of the whole window (for its width and height); nullptr
// until the application is built.
juce::Component* navigatorContext();

// The navigator that holds `context`: the nearest overlay host above it, else the application's
// (navigatorKey's); nullptr when there is none.
runtime::OverlayHost* navigatorOf (const juce::Component* context);

// Closes the route that shows `shown` (and every route above it); false when it shows in none.
bool closeRouteOf (const juce::Component& shown);
