#include "EventBus/global_event_bus.h"

GlobalEventBus& GlobalEventBus::getInstance()
{
    // Never destroyed, so subscriptions held by objects that outlive main stay valid.
    static auto* instance = new GlobalEventBus();
    return *instance;
}
