#include "runtime/event_bus.h"

#include <juce_events/juce_events.h>

namespace runtime
{
struct EventBus::Slot
{
    std::function<void (const void*)> handler;
    std::weak_ptr<State> bus;
    std::type_index type;
    bool subscribed = true;
};

struct EventBus::State
{
    struct Queued
    {
        std::shared_ptr<const void> event;
        std::vector<std::shared_ptr<Slot>> receivers; // the subscribers at the fire
    };

    std::map<std::type_index, std::vector<std::shared_ptr<Slot>>> slots;
    std::deque<Queued> queue;
    bool drainScheduled = false;

    void remove (const Slot& slot)
    {
        auto found = slots.find (slot.type);
        if (found == slots.end())
            return;
        std::erase_if (found->second, [&] (const auto& s) { return s.get() == &slot; });
    }

    void drain()
    {
        drainScheduled = false;
        while (! queue.empty())
        {
            auto next = std::move (queue.front());
            queue.pop_front();
            for (const auto& slot : next.receivers)
            {
                if (! slot->subscribed)
                    continue;
                try
                {
                    slot->handler (next.event.get());
                }
                catch (...)
                {
                    // A failing handler must not keep the event from the others.
                }
            }
        }
    }
};

EventBus::Subscription& EventBus::Subscription::operator= (Subscription&& other) noexcept
{
    if (this != &other)
    {
        reset();
        slot = std::move (other.slot);
    }
    return *this;
}

void EventBus::Subscription::reset()
{
    if (slot == nullptr)
        return;
    slot->subscribed = false;
    if (auto bus = slot->bus.lock())
        bus->remove (*slot);
    slot.reset();
}

EventBus::EventBus() : state (std::make_shared<State>()) {}

EventBus::~EventBus() = default;

EventBus::Subscription EventBus::subscribe (std::type_index type, std::function<void (const void*)> handler)
{
    Subscription subscription;
    subscription.slot = std::make_shared<Slot> (Slot { std::move (handler), state, type });
    state->slots[type].push_back (subscription.slot);
    return subscription;
}

void EventBus::enqueue (std::type_index type, std::shared_ptr<const void> event)
{
    auto& receivers = state->slots[type];
    state->queue.push_back ({ std::move (event), receivers });
    if (state->drainScheduled)
        return;
    state->drainScheduled = true;
    juce::MessageManager::callAsync ([weak = std::weak_ptr<State> (state)] {
        if (auto bus = weak.lock())
            bus->drain();
    });
}
} // namespace runtime
