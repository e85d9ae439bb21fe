#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "runtime/listener_list.h"

namespace runtime
{
// A broadcast bus keyed by event type. A fired event is queued and handed to the handlers of
// exactly its type after the firing code has returned, in firing order (events fired by
// handlers during a delivery follow in the same turn of the message loop). Only the handlers
// subscribed when the event was fired receive it, and only while they stay subscribed. A
// handler that throws does not keep the event from the others.
//
// Message thread only.
class EventBus
{
    using Handlers = ListenerList<const void*>;

public:
    // Keeps a handler subscribed; unsubscribes when destroyed or reset. Move-only.
    using Subscription = Handlers::Connection;

    EventBus();
    ~EventBus();
    EventBus (const EventBus&) = delete;
    EventBus& operator= (const EventBus&) = delete;

    template <typename Event>
    [[nodiscard]] Subscription on (std::function<void (const Event&)> handler)
    {
        return subscribe (typeid (Event), [h = std::move (handler)] (const void* e) { h (*static_cast<const Event*> (e)); });
    }

    template <typename Event>
    void fire (Event event)
    {
        enqueue (typeid (Event), std::make_shared<const Event> (std::move (event)));
    }

private:
    struct State;

    Subscription subscribe (std::type_index type, std::function<void (const void*)> handler);
    void enqueue (std::type_index type, std::shared_ptr<const void> event);

    std::shared_ptr<State> state;
};
} // namespace runtime
