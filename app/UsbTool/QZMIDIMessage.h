#pragma once

#include <cstdint>

// Parameter addresses: bits 0-7 the class (0x10 preset, 0x11 global, 0x13 command or probe),
// bits 16-23 the parameter number (0 = the whole block of the class), bits 24-31 the element
// index of a single element of an array parameter. 0x12000000 (the firmware-mode probe) stands
// outside this scheme.
namespace QZAddress
{
constexpr uint32_t presetBlock = 0x10;
constexpr uint32_t globalBlock = 0x11;

// Commands and probes.
constexpr uint32_t softStateProbe = 0x10013;
constexpr uint32_t presetReset = 0x20013;
constexpr uint32_t jumpToFirmwareUpdater = 0x30013;
constexpr uint32_t firmwareModeProbe = 0x12000000;

// Preset parameters (class 0x10).
constexpr uint32_t inverseOn = 0x10010;
constexpr uint32_t hpfOn = 0x20010;
constexpr uint32_t hpfFreq = 0x30010;
constexpr uint32_t moduleFlags = 0x40010;
constexpr uint32_t moduleBytes = 0x50010;
constexpr uint32_t moduleFxId = 0x60010;
constexpr uint32_t fxParams = 0x80010;
constexpr uint32_t muteOn = 0x90010;
constexpr uint32_t soloOn = 0xa0010;
constexpr uint32_t faderLevel = 0xb0010;
constexpr uint32_t pan = 0xc0010;
constexpr uint32_t sendLevel = 0xd0010;
constexpr uint32_t loopbackOn = 0xe0010;
constexpr uint32_t dspMode = 0xf0010;
constexpr uint32_t monoOn = 0x110010;

// Global parameters (class 0x11).
constexpr uint32_t phantomPower = 0x20011;
constexpr uint32_t effects = 0x30011;
constexpr uint32_t reverb = 0x40011;
constexpr uint32_t monitoring = 0x50011;
constexpr uint32_t onAir = 0x60011;
constexpr uint32_t masterMute = 0x70011;
constexpr uint32_t meters = 0xb0011;

// The address of element `element` of an array parameter: (element << 24) + address.
constexpr uint32_t element (uint32_t address, uint32_t element) { return (element << 24) + address; }

// The address with its element index cleared.
constexpr uint32_t parameter (uint32_t address) { return address & 0x00ffffffu; }

// The element index of an address (its top byte).
constexpr uint32_t elementIndex (uint32_t address) { return address >> 24; }
} // namespace QZAddress

// The message kind sent with every message.
namespace MessageKind
{
constexpr int32_t request = 17; // the device answers with a notice of the same address; empty payload
constexpr int32_t write = 18;   // the device takes the payload as the parameter's new value or command argument
} // namespace MessageKind

// One message handed to the device library: kept in the device's list of pending messages.
struct QZMIDIMessage
{
    uint32_t address = 0;
    int32_t kind = 0;
    int32_t id = 0; // what sendMidiMessage returned; 0 until the call returns
};
