#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace runtime
{
// Listeners called synchronously on every call (nothing is coalesced). A listener stays while its
// Connection lives; listeners added during a call are first called by the next call, listeners
// removed during a call are not called any more. The list may die before its connections.
//
// Single-threaded: use it on one thread (the message thread, for everything in the UI).
template <typename... Args>
class ListenerList
{
    struct Slot
    {
        std::function<void (Args...)> callback;
        bool connected = true;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

public:
    // Keeps a listener added; removes it when destroyed or reset. Move-only.
    class Connection
    {
    public:
        Connection() = default;
        Connection (Connection&&) noexcept = default;
        Connection& operator= (Connection&& other) noexcept
        {
            if (this != &other)
            {
                reset();
                slot = std::move (other.slot);
                slots = std::move (other.slots);
            }
            return *this;
        }
        ~Connection() { reset(); }

        void reset()
        {
            if (slot == nullptr)
                return;
            slot->connected = false;
            if (auto list = slots.lock())
                std::erase (*list, slot);
            slot.reset();
        }

        bool connected() const noexcept { return slot != nullptr; }

    private:
        friend class ListenerList;
        std::shared_ptr<Slot> slot;
        std::weak_ptr<Slots> slots;
    };

    ListenerList() = default;
    ListenerList (const ListenerList&) = delete;
    ListenerList& operator= (const ListenerList&) = delete;

    [[nodiscard]] Connection add (std::function<void (Args...)> callback)
    {
        Connection connection;
        connection.slot = std::make_shared<Slot> (Slot { std::move (callback) });
        connection.slots = slots;
        slots->push_back (connection.slot);
        return connection;
    }

    // The listeners of this moment; calling it later reaches those of them still connected.
    class Snapshot
    {
    public:
        void call (Args... args) const
        {
            for (const auto& slot : slots)
                if (slot->connected)
                    slot->callback (args...);
        }

    private:
        friend class ListenerList;
        explicit Snapshot (Slots current) : slots (std::move (current)) {}
        Slots slots;
    };

    Snapshot snapshot() const { return Snapshot (*slots); }

    void call (Args... args) const { snapshot().call (args...); }

    size_t size() const noexcept { return slots->size(); }

private:
    std::shared_ptr<Slots> slots = std::make_shared<Slots>();
};

// A change-notifying model: notifyListeners() calls every listener, also when nothing changed.
class ChangeNotifier
{
public:
    using Listener = ListenerList<>::Connection;

    [[nodiscard]] Listener addListener (std::function<void()> callback) { return listeners.add (std::move (callback)); }
    void notifyListeners() const { listeners.call(); }

protected:
    ~ChangeNotifier() = default;

private:
    ListenerList<> listeners;
};
} // namespace runtime
