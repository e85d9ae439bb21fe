/*
 * Resolves which overlay host serves a component: the nearest one among its parents, else the host
 * attached to the single key, which is built at its first use.
 */
#include "utils/navigator_key.h"

NavigatorKey& navigatorKey()
{
    static NavigatorKey key;
    return key;
}

juce::Component* navigatorContext()
{
    return navigatorKey().currentState();
}

runtime::OverlayHost* navigatorOf (const juce::Component* context)
{
    if (context != nullptr)
        if (auto* host = context->findParentComponentOfClass<runtime::OverlayHost>())
            return host;
    return navigatorKey().currentState();
}

bool closeRouteOf (const juce::Component& shown)
{
    auto* host = shown.findParentComponentOfClass<runtime::OverlayHost>();
    return host != nullptr && host->popUntilBelow (shown);
}
