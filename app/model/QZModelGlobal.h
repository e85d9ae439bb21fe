#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/event_bus.h"

// The mixer's six device-wide switches; each is none until the device reports it, 1 means on.
struct GlobalDataStruct
{
    std::optional<int64_t> phantomPower; // 0x20011 "48v"
    std::optional<int64_t> efx;          // 0x30011 "efx"
    std::optional<int64_t> reverb;       // 0x40011 "reverb"
    std::optional<int64_t> monitor;      // 0x50011 "monitor"
    std::optional<int64_t> onair;        // 0x60011 "onair"
    std::optional<int64_t> mute;         // 0x70011 "mute" (master mute)
};

// Mirrors the mixer's device-wide state: decodes the global block (notice 0x11), the single
// switch notices 0x20011 .. 0x70011 and the meter notice 0xb0011, rewrites the global switches of
// buttonStateMap after a whole block, and fires QZGlobalMessageEvent for every notice. Sends the
// global switch writes, the global-block request and the jump to the firmware updater; without a
// device it sends nothing. Meter levels are stored as they came (non-finite ones included).
//
// A controller of the state container (onInit subscribes to QZMessageNoticeEvent). UI (message)
// thread only.
class QZGlobalModel
{
public:
    static constexpr size_t meterCount = 10;

    void onInit();
    void onClose();

    GlobalDataStruct globalData;

    // The last meter levels in dB: MIC 1 L/R, LINE/INST 2 L/R, USB L/R, OTG L/R, master L/R.
    std::array<double, meterCount> meters { 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5 };

    // Sets "reverb", "mute", "48v", "efx", "monitor", "onair" of buttonStateMap from globalData.
    void buttonInit();

    // Stores the value of a switch (0x20011 .. 0x70011; other addresses store nothing) and writes
    // it to `address` as a 4-byte "int".
    void setGlobalData (uint32_t address, int64_t value);

    void reqGlobalData();   // request 0x11
    void appJumpFirmware(); // write 0x30013: the device restarts in its firmware updater

private:
    void handleNotice (uint32_t address, std::span<const uint8_t> data);

    runtime::EventBus::Subscription noticeSubscription;
};
