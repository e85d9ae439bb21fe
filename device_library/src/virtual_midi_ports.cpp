// The virtual MIDI ports (qz_virtual_midi.h): stand-ins for the operating system's MIDI services.
// A virtual device is one input and one output port under one display name. What the library
// writes to its output goes straight to the device's fromHost function on the writing thread;
// what the device sends to the host is queued and delivered, in order, on the virtual input
// thread, to the input port that is open and started.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "midi_ports.h"
#include "qz_virtual_midi.h"

namespace qz::virtual_side
{
namespace
{
std::atomic<bool> virtualPortsInUse { false };

juce::String inputIdentifier (std::int32_t id)  { return "virtual-in-" + juce::String (id); }
juce::String outputIdentifier (std::int32_t id) { return "virtual-out-" + juce::String (id); }

struct VirtualDevice
{
    VirtualDevice (std::int32_t deviceId, juce::String deviceName, QZVirtualReceiveFn receive, void* receiveContext)
        : id (deviceId), name (std::move (deviceName)), fromHost (receive), context (receiveContext) {}

    const std::int32_t id;
    const juce::String name;
    const QZVirtualReceiveFn fromHost;
    void* const context;

    std::atomic<bool> inputFails { false };
    std::atomic<bool> outputFails { false };

    // The output side: held while fromHost runs; recursive, so that fromHost may unplug.
    std::recursive_mutex sinkMutex;
    bool plugged = true;                     // under sinkMutex

    // The input side, under the registry's mutex.
    bool listed = true;
    const void* receiver = nullptr;          // the open input port, if any
    IncomingFn deliver;                      // what it hands messages to
    bool started = false;
    bool delivering = false;                 // a message is being handed on
};

class Registry
{
public:
    static Registry& get()
    {
        static Registry registry;
        return registry;
    }

    ~Registry()
    {
        {
            const std::lock_guard lock (mutex);
            stopping = true;
        }
        wake.notify_all();
        worker.join();
    }

    std::int32_t add (const char* name, QZVirtualReceiveFn fromHost, void* context)
    {
        const std::lock_guard lock (mutex);
        const auto id = nextId++;
        devices.push_back (std::make_shared<VirtualDevice> (id, juce::String::fromUTF8 (name), fromHost, context));
        return id;
    }

    void remove (std::int32_t id)
    {
        std::shared_ptr<VirtualDevice> removed;
        {
            const std::lock_guard lock (mutex);
            const auto found = std::find_if (devices.begin(), devices.end(), [id] (auto& d) { return d->id == id; });
            if (found == devices.end())
                return;
            removed = *found;
            devices.erase (found);
            removed->listed = false;
            std::erase_if (pending, [&] (const Pending& p) { return p.device == removed; });
        }
        const std::lock_guard sink (removed->sinkMutex);
        removed->plugged = false;
    }

    std::shared_ptr<VirtualDevice> find (std::int32_t id)
    {
        const std::lock_guard lock (mutex);
        const auto found = std::find_if (devices.begin(), devices.end(), [id] (auto& d) { return d->id == id; });
        return found != devices.end() ? *found : nullptr;
    }

    bool queueToHost (std::int32_t id, const std::uint8_t* bytes, std::int32_t length)
    {
        {
            const std::lock_guard lock (mutex);
            const auto found = std::find_if (devices.begin(), devices.end(), [id] (auto& d) { return d->id == id; });
            if (found == devices.end())
                return false;
            // Like a real port: what arrives while no input listens is lost.
            if (! (*found)->started)
                return true;
            pending.push_back ({ *found, juce::MidiMessage (bytes, length) });
        }
        wake.notify_one();
        return true;
    }

    template <typename Identify>
    std::vector<MidiPortInfo> list (Identify identify)
    {
        const std::lock_guard lock (mutex);
        std::vector<MidiPortInfo> ports;
        for (auto& device : devices)
            ports.push_back ({ device->name, identify (device->id) });
        return ports;
    }

    // The listed device with this port identifier.
    template <typename Identify>
    std::shared_ptr<VirtualDevice> findPort (const juce::String& identifier, Identify identify)
    {
        const std::lock_guard lock (mutex);
        for (auto& device : devices)
            if (identify (device->id) == identifier)
                return device;
        return nullptr;
    }

    // An input port is open for one device at a time.
    bool attachReceiver (VirtualDevice& device, const void* receiver, IncomingFn deliver)
    {
        const std::lock_guard lock (mutex);
        if (! device.listed || device.receiver != nullptr || device.inputFails)
            return false;
        device.receiver = receiver;
        device.deliver = std::move (deliver);
        return true;
    }

    // Stopping returns only when no delivery to the port runs any more (from the virtual input
    // thread itself it cannot wait for the delivery it is in).
    void setStarted (VirtualDevice& device, const void* receiver, bool started)
    {
        std::unique_lock lock (mutex);
        if (device.receiver != receiver)
            return;
        device.started = started;
        if (! started && std::this_thread::get_id() != worker.get_id())
            delivered.wait (lock, [&] { return ! device.delivering; });
    }

    // After this no delivery runs or follows, so the delivery function can go.
    void detachReceiver (VirtualDevice& device, const void* receiver)
    {
        setStarted (device, receiver, false);
        const std::lock_guard lock (mutex);
        if (device.receiver == receiver)
        {
            device.receiver = nullptr;
            device.deliver = nullptr;
        }
    }

private:
    struct Pending
    {
        std::shared_ptr<VirtualDevice> device;
        juce::MidiMessage message;
    };

    Registry() : worker ([this] { deliverLoop(); }) {}

    // One message at a time, in the order sent. The registry's lock is let go while a message is
    // handed on: the receiver takes its device's lock, and a device may send from inside it.
    void deliverLoop()
    {
        std::unique_lock lock (mutex);
        for (;;)
        {
            wake.wait (lock, [this] { return stopping || ! pending.empty(); });
            if (stopping)
                return;

            auto next = std::move (pending.front());
            pending.pop_front();
            auto& device = *next.device;
            if (! device.listed || ! device.started || device.receiver == nullptr)
                continue;

            device.delivering = true;     // keeps the port (and its delivery function) until done
            lock.unlock();
            device.deliver (inputIdentifier (device.id), next.message);
            lock.lock();
            device.delivering = false;
            delivered.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable delivered;
    std::vector<std::shared_ptr<VirtualDevice>> devices;   // plugged in, in the order added
    std::deque<Pending> pending;
    std::int32_t nextId = 1;
    bool stopping = false;
    std::thread worker;
};

class VirtualInputPort final : public MidiInputPort
{
public:
    explicit VirtualInputPort (std::shared_ptr<VirtualDevice> port) : device (std::move (port)) {}
    ~VirtualInputPort() override { Registry::get().detachReceiver (*device, this); }

    // Attaches this port to its device; false when the device's input is already open or fails.
    bool attach (IncomingFn deliver) { return Registry::get().attachReceiver (*device, this, std::move (deliver)); }

    void start() override { Registry::get().setStarted (*device, this, true); }
    void stop() override { Registry::get().setStarted (*device, this, false); }

private:
    std::shared_ptr<VirtualDevice> device;
};

class VirtualOutputPort final : public MidiOutputPort
{
public:
    explicit VirtualOutputPort (std::shared_ptr<VirtualDevice> port) : device (std::move (port)) {}

    void startBackgroundThread() override {}
    void stopBackgroundThread() override {}

    void sendNow (const juce::MidiMessage& message) override
    {
        const std::lock_guard sink (device->sinkMutex);
        if (device->plugged && device->fromHost != nullptr)
            device->fromHost (device->context, message.getRawData(), message.getRawDataSize());
    }

private:
    std::shared_ptr<VirtualDevice> device;
};
} // namespace

bool inUse()
{
    return virtualPortsInUse;
}

std::vector<MidiPortInfo> listInputs()
{
    return Registry::get().list (inputIdentifier);
}

std::vector<MidiPortInfo> listOutputs()
{
    return Registry::get().list (outputIdentifier);
}

std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, IncomingFn deliver)
{
    auto device = Registry::get().findPort (identifier, inputIdentifier);
    if (device == nullptr)
        return nullptr;
    auto port = std::make_unique<VirtualInputPort> (std::move (device));
    return port->attach (std::move (deliver)) ? std::move (port) : nullptr;
}

std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier)
{
    auto port = Registry::get().findPort (identifier, outputIdentifier);
    if (port == nullptr || port->outputFails)
        return nullptr;
    return std::make_unique<VirtualOutputPort> (std::move (port));
}
} // namespace qz::virtual_side

using qz::virtual_side::Registry;

void qzvmUseVirtualPorts (int32_t on)
{
    qz::virtual_side::virtualPortsInUse = on != 0;
}

int32_t qzvmAddDevice (const char* name, QZVirtualReceiveFn fromHost, void* context)
{
    return name != nullptr ? Registry::get().add (name, fromHost, context) : -1;
}

void qzvmRemoveDevice (int32_t id)
{
    Registry::get().remove (id);
}

int32_t qzvmSendToHost (int32_t id, const uint8_t* bytes, int32_t length)
{
    if (bytes == nullptr || length <= 0)
        return -1;
    return Registry::get().queueToHost (id, bytes, length) ? 0 : -1;
}

void qzvmSetOpenFailure (int32_t id, int32_t inputFails, int32_t outputFails)
{
    if (auto device = Registry::get().find (id))
    {
        device->inputFails = inputFails != 0;
        device->outputFails = outputFails != 0;
    }
}
