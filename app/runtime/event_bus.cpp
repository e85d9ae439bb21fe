/*
 * Queues each fired event with its subscribers of that moment and delivers the queue in firing
 * order from one scheduled callback on the message loop.
 */
#include "runtime/event_bus.h"

#include <juce_events/juce_events.h>

namespace runtime
{
struct EventBus::State
{
    struct Queued
    {
        std::shared_ptr<const void> event;
        Handlers::Snapshot receivers; // the subscribers at the fire
    };

    std::map<std::type_index, Handlers> handlers;
    std::deque<Queued> queue;
    bool drainScheduled = false;

    void drain()
    {
        // Cleared before the handlers run, so an event fired inside a handler's nested message
        // loop can schedule its own drain.
        drainScheduled = false;
        while (! queue.empty())
        {
            // Moved out before the call, since a handler may fire and so change the queue.
            auto next = std::move (queue.front());
            queue.pop_front();
            next.receivers.call (next.event.get());
        }
    }
};

EventBus::EventBus() : state (std::make_shared<State>()) {}

EventBus::~EventBus() = default;

EventBus::Subscription EventBus::subscribe (std::type_index type, std::function<void (const void*)> handler)
{
    return state->handlers[type].add ([h = std::move (handler)] (const void* event) {
        try
        {
            h (event);
        }
        catch (...)
        {
            // A failing handler must not keep the event from the others.
        }
    });
}

void EventBus::enqueue (std::type_index type, std::shared_ptr<const void> event)
{
    state->queue.push_back ({ std::move (event), state->handlers[type].snapshot() });
    if (state->drainScheduled)
        return;
    state->drainScheduled = true;
    // The weak pointer lets the bus die with a drain pending; the queued events are then dropped.
    juce::MessageManager::callAsync ([weak = std::weak_ptr<State> (state)] {
        if (auto bus = weak.lock())
            bus->drain();
    });
}
} // namespace runtime
