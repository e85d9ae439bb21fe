#include "runtime/native_port.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include <juce_events/juce_events.h>

namespace runtime
{
namespace
{
// The open ports. Posting threads append to a port's inbox under the lock and schedule one
// drain at a time; the drain (message thread) moves the inbox to the port's own queue and hands
// its lists over one by one, checking before each that the port is still open, so a port closed
// meanwhile (also by its own handler) drops the rest. A handler that runs a nested message loop
// sees later lists only after the earlier ones: the queue keeps the order across nested drains.
class PortRegistry
{
public:
    static PortRegistry& instance()
    {
        // Never destroyed: native threads may still post while the process shuts down.
        static auto* registry = new PortRegistry();
        return *registry;
    }

    int64_t open (NativePort::Handler handler)
    {
        auto port = std::make_shared<Port>();
        port->handler = toShared (std::move (handler));
        const std::lock_guard lock (mutex);
        const auto number = nextNumber++;
        ports.emplace (number, std::move (port));
        return number;
    }

    void listen (int64_t number, NativePort::Handler handler)
    {
        if (auto port = find (number))
        {
            port->handler = toShared (std::move (handler));
            if (port->handler && ! port->queue.empty())
                juce::MessageManager::callAsync ([this, number] { drain (number); });
        }
    }

    void close (int64_t number)
    {
        std::shared_ptr<Port> closed;
        {
            const std::lock_guard lock (mutex);
            const auto found = ports.find (number);
            if (found == ports.end())
                return;
            closed = std::move (found->second);
            ports.erase (found);
        }
        closed->open = false; // a drain running further up this thread's stack stops here
    }

    bool post (int64_t number, NativeValue message)
    {
        {
            const std::lock_guard lock (mutex);
            const auto found = ports.find (number);
            if (found == ports.end())
                return false;
            auto& port = *found->second;
            port.inbox.push_back (std::move (message));
            if (port.drainScheduled)
                return true;
            port.drainScheduled = true;
        }
        if (juce::MessageManager::callAsync ([this, number] { drain (number); }))
            return true;

        const std::lock_guard lock (mutex);
        if (const auto found = ports.find (number); found != ports.end())
            found->second->drainScheduled = false;
        return false;
    }

private:
    struct Port
    {
        std::deque<NativeValue> inbox; // guarded by the registry's lock
        bool drainScheduled = false;   // guarded by the registry's lock
        // Message thread only:
        std::shared_ptr<const NativePort::Handler> handler;
        std::deque<NativeValue> queue;
        bool open = true;
    };

    static std::shared_ptr<const NativePort::Handler> toShared (NativePort::Handler handler)
    {
        return handler ? std::make_shared<const NativePort::Handler> (std::move (handler)) : nullptr;
    }

    std::shared_ptr<Port> find (int64_t number)
    {
        const std::lock_guard lock (mutex);
        const auto found = ports.find (number);
        return found == ports.end() ? nullptr : found->second;
    }

    // Message thread.
    void drain (int64_t number)
    {
        std::shared_ptr<Port> port;
        {
            const std::lock_guard lock (mutex);
            const auto found = ports.find (number);
            if (found == ports.end())
                return;
            port = found->second;
            port->drainScheduled = false;
            std::move (port->inbox.begin(), port->inbox.end(), std::back_inserter (port->queue));
            port->inbox.clear();
        }

        while (port->open && port->handler && ! port->queue.empty())
        {
            const auto message = std::move (port->queue.front());
            port->queue.pop_front();
            const auto handler = port->handler; // the handler may replace itself or close the port
            (*handler) (message);
        }
    }

    std::mutex mutex;
    std::map<int64_t, std::shared_ptr<Port>> ports;
    int64_t nextNumber = 1;
};
} // namespace

NativePort::NativePort (Handler handler)
    : number (PortRegistry::instance().open (std::move (handler)))
{
}

NativePort::~NativePort()
{
    close();
}

void NativePort::listen (Handler handler)
{
    if (! closed)
        PortRegistry::instance().listen (number, std::move (handler));
}

void NativePort::close()
{
    if (closed)
        return;
    closed = true;
    PortRegistry::instance().close (number);
}

bool nativePost (int64_t port, QZNativeObject* message)
{
    auto copy = copyNativeObject (message);
    return copy && PortRegistry::instance().post (port, std::move (*copy));
}

QZNativeApi* nativeApi()
{
    static QZNativeApi api { QZ_NATIVE_API_MAJOR, 0, &nativePost };
    return &api;
}
} // namespace runtime
