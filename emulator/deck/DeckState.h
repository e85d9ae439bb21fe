// What the emulated mixer remembers: its preset image (the 466-byte preset block) and its global
// block, how a parameter write changes them, and what it sends back for an address. Not
// thread-safe by itself; DeckDevice guards it.
//
// Preset block, little-endian (address: bytes):
//   0x10010 polarity 0-1, 0x20010 high-pass on 2-3, 0x30010 high-pass corner 4-5,
//   0xe0010 loopback 6-7, 0xf0010 DSP mode 8, 0x40010 module flags 9 (bit per module),
//   0x50010 module bytes 10-15, 0x60010 selected models 16-39 (6 x int32),
//   0x80010 effect parameters 40-423 (96 x binary32, module M location L at 40 + 4 (16 M + L)),
//   0x90010 mute 424-427, 0xa0010 solo 428-429, 0xb0010 faders 432-447 (4 x binary32),
//   0xc0010 pan 448-455, 0xd0010 reverb send 456-463, 0x110010 mono 464.
// Global block: byte 0 unused, bytes 1-6 the switches 0x20011 .. 0x70011, byte 7 unused.
#pragma once

#include <array>
#include <optional>

#include "deck/DeckFrames.h"

namespace deck
{
inline constexpr std::size_t kPresetSize = 466;
inline constexpr std::size_t kGlobalSize = 8;
using PresetImage = std::array<std::uint8_t, kPresetSize>;
using GlobalBlock = std::array<std::uint8_t, kGlobalSize>;

inline constexpr std::uint32_t kPresetBlock = 0x10;
inline constexpr std::uint32_t kGlobalBlockAddress = 0x11;
inline constexpr std::uint32_t kEffectParameter = 0x80010;
inline constexpr std::uint32_t kMeters = 0xb0011;

// The models the mixer selects at start and after a reset: the first model of each effect module
// in the catalogue the application ships (compressor, MIC 1 EQ, amplifier, instrument EQ,
// reverb), then module 5, which has none.
inline constexpr std::array<std::int32_t, 6> kDefaultModels { 0, 0, 0, 0, 0, 5 };

// A notice the mixer sends: its address and data.
struct Notice
{
    std::uint32_t address = 0;
    Bytes data;
};

class DeckState
{
public:
    // The preset the mixer starts with and returns to on a reset: every switch off, faders, pans
    // and sends at 0, kDefaultModels selected, the MIC 1 EQ at 20 Hz / 1 kHz / 5 kHz, Q 0.71.
    static PresetImage defaultPreset();
    // Effects, reverb and monitoring on; 48 V, "ON AIR" and master mute off.
    static GlobalBlock defaultGlobal();

    PresetImage preset = defaultPreset();
    GlobalBlock global = defaultGlobal();

    // Applies a write (kind 18) to a preset element, an effect parameter or a global switch:
    // byte fields take data byte 0, 32-bit fields data bytes 0-3, 0x80010 module, location and
    // value (12 bytes); a flag of 0x40010 is set or cleared by its element index. False, and
    // nothing changed, for another address, an element outside its field or too few bytes.
    bool applyWrite (std::uint32_t address, ByteView data);

    // A change made at the mixer's own controls: applied as the write of `address` would be, and
    // the notice the mixer then sends for it: an element of its own address, the whole byte of
    // 0x40010, 0xf0010 and 0x110010 at their element 0, the parameter's 12 bytes for 0x80010.
    // nullopt, and nothing changed, where applyWrite refuses.
    std::optional<Notice> applyChange (std::uint32_t address, ByteView data);

    // The data the mixer sends for an address: the whole blocks 0x10 and 0x11, a preset element
    // (a byte field as a 32-bit little-endian value, a 32-bit field as stored) or a global switch
    // (32-bit little-endian). nullopt for an address it does not know.
    std::optional<Bytes> notice (std::uint32_t address) const;

    // The 12 bytes of an effect-parameter notice 0x80010: module, location, value.
    std::optional<Bytes> effectNotice (std::uint32_t module, std::uint32_t location) const;

    // Readers for tests: an integer element (byte fields, flags, selected models), a real element
    // (faders, pans, sends), an effect parameter, a global switch. nullopt outside the fields.
    std::optional<std::uint32_t> presetInteger (std::uint32_t address) const;
    std::optional<float> presetReal (std::uint32_t address) const;
    std::optional<float> effectParameter (std::uint32_t module, std::uint32_t location) const;
    std::optional<std::uint8_t> globalSwitch (std::uint32_t address) const;
};

// Little-endian helpers shared by the emulator's parts: 32-bit values (the first four bytes
// read) and binary32.
std::uint32_t readLittleEndian32 (ByteView fourBytes);
Bytes littleEndian32 (std::uint32_t value);
Bytes floatBytes (float value);
float floatFromBytes (ByteView fourBytes);
} // namespace deck
