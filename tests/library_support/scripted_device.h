#pragma once

// A mixer played by the test over the virtual MIDI ports: it records every message the library
// writes to its output port (on the writing thread) and sends what the test scripts.

#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "qz_virtual_midi.h"

namespace library_testing
{
using Bytes = std::vector<std::uint8_t>;

// "F0 21 25" -> { 0xF0, 0x21, 0x25 }
inline Bytes hex (const std::string& text)
{
    Bytes bytes;
    std::istringstream in (text);
    std::string token;
    while (in >> token)
        bytes.push_back (static_cast<std::uint8_t> (std::stoul (token, nullptr, 16)));
    return bytes;
}

// The library lists and opens only virtual ports while one of these lives.
struct VirtualPortsInUse
{
    VirtualPortsInUse() { qzvmUseVirtualPorts (1); }
    ~VirtualPortsInUse() { qzvmUseVirtualPorts (0); }
    VirtualPortsInUse (const VirtualPortsInUse&) = delete;
    VirtualPortsInUse& operator= (const VirtualPortsInUse&) = delete;
};

class ScriptedDevice
{
public:
    explicit ScriptedDevice (const char* name = "Miravel Deck II")
        : id (qzvmAddDevice (name, &receive, this)) {}
    ~ScriptedDevice() { unplug(); }
    ScriptedDevice (const ScriptedDevice&) = delete;
    ScriptedDevice& operator= (const ScriptedDevice&) = delete;

    std::int32_t getId() const { return id; }
    std::string inputId() const { return "virtual-in-" + std::to_string (id); }
    std::string outputId() const { return "virtual-out-" + std::to_string (id); }

    void unplug()
    {
        if (plugged)
            qzvmRemoveDevice (id);
        plugged = false;
    }

    std::int32_t send (const Bytes& message) { return qzvmSendToHost (id, message.data(), static_cast<std::int32_t> (message.size())); }

    std::vector<Bytes> received() const
    {
        const std::lock_guard lock (mutex);
        return messages;
    }

    std::size_t receivedCount() const
    {
        const std::lock_guard lock (mutex);
        return messages.size();
    }

private:
    static void receive (void* context, const std::uint8_t* bytes, std::int32_t length)
    {
        auto& self = *static_cast<ScriptedDevice*> (context);
        const std::lock_guard lock (self.mutex);
        self.messages.emplace_back (bytes, bytes + length);
    }

    const std::int32_t id;
    bool plugged = true;
    mutable std::mutex mutex;
    std::vector<Bytes> messages;
};
} // namespace library_testing
