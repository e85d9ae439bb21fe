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
