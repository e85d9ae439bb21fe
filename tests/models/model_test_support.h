#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZDeviceManager.h"
#include "UsbTool/QZMIDIMessage.h"
#include "message_loop.h"

namespace model_tests
{
using Bytes = std::vector<uint8_t>;

// The four little-endian bytes of a binary32.
inline Bytes f32 (float value)
{
    uint32_t bits = 0;
    std::memcpy (&bits, &value, 4);
    return { uint8_t (bits), uint8_t (bits >> 8), uint8_t (bits >> 16), uint8_t (bits >> 24) };
}

inline Bytes u32 (uint32_t value)
{
    return { uint8_t (value), uint8_t (value >> 8), uint8_t (value >> 16), uint8_t (value >> 24) };
}

inline void put (Bytes& block, size_t at, const Bytes& bytes)
{
    std::copy (bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t> (at));
}

inline Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;

    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());

    return all;
}

// Records the models' events in the order the bus delivers them: preset events as their address,
// global events as their address with `globalTag` added.
class ModelEvents
{
public:
    static constexpr uint64_t globalTag = 1ull << 32;

    ModelEvents()
    {
        auto& bus = GlobalEventBus::getInstance().event;
        preset = bus.on<QZPresetMessageEvent> ([this] (const QZPresetMessageEvent& e) { seen.push_back (e.address); });
        global = bus.on<QZGlobalMessageEvent> ([this] (const QZGlobalMessageEvent& e) { seen.push_back (globalTag + e.address); });
    }

    // Fires the notice and runs the loop until an event (of either model) with `expectLast`
    // arrives; returns whether it did.
    bool deliver (uint32_t address, Bytes data, uint64_t expectLast)
    {
        seen.clear();
        GlobalEventBus::getInstance().event.fire (QZMessageNoticeEvent { address, std::move (data) });
        return testing_support::pumpUntil ([&] { return ! seen.empty() && seen.back() == expectLast; });
    }

    std::vector<uint64_t> seen;

private:
    runtime::EventBus::Subscription preset, global;
};
} // namespace model_tests
