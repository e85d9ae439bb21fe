#pragma once

#include <utility>

#include "runtime/listener_list.h"

namespace runtime
{
// A value that tells its listeners when it is set to a different value (refresh() tells them
// in any case). Single-threaded, like ListenerList.
template <typename T>
class Observable
{
public:
    using Listener = typename ListenerList<const T&>::Connection;

    explicit Observable (T initial = T {}) : current (std::move (initial)) {}

    const T& get() const noexcept { return current; }
    operator const T&() const noexcept { return current; }

    void set (T value)
    {
        if (value == current)
            return;
        current = std::move (value);
        refresh();
    }

    Observable& operator= (T value)
    {
        set (std::move (value));
        return *this;
    }

    void refresh() const { listeners.call (current); }

    [[nodiscard]] Listener listen (std::function<void (const T&)> callback) { return listeners.add (std::move (callback)); }

private:
    T current;
    ListenerList<const T&> listeners;
};
} // namespace runtime
