#pragma once

#include "EventBus/events.h"
#include "runtime/event_bus.h"

// The one application bus over which every device, model and screen event travels.
//   GlobalEventBus::getInstance().event.fire (QZDeviceStateChangeEvent { ConnectionStatus::connecting });
//   subscription = GlobalEventBus::getInstance().event.on<QZPresetMessageEvent> ([this] (auto& e) { ... });
// Keep the subscription for as long as the handler may run (a member of the listener).
// Message thread only.
class GlobalEventBus
{
public:
    static GlobalEventBus& getInstance();

    runtime::EventBus event;

private:
    GlobalEventBus() = default;
};
