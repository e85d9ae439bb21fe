#pragma once

// Reading the device's incoming frames for the receive path: the acceptance test, direct frames
// and chunk frames. Every position read is checked against the message's length. Pure functions;
// any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

namespace qz::receive
{
// The connect names whose devices read their input in the chunked packet protocol; a device with
// any other name hands every accepted message to the host as it came.
inline constexpr std::array<const char*, 1> packetDeviceNames { "97" };

// Whether `name` equals an entry of packetDeviceNames exactly, case included.
bool isPacketDeviceName (const juce::String& name);

// More than 4 bytes, and each of positions 0, 1 and 2 equal to that position of F0 21 25 or of
// F0 7E 48 (each position on its own, so F0 21 48 passes too).
bool isAccepted (const std::uint8_t* message, std::size_t count) noexcept;

// Positions 1 to 7 are 21 25 7E 49 55 53 48.
bool isDirectFrame (const std::uint8_t* message, std::size_t count) noexcept;

// A direct frame as the host receives it: the command at positions 9 to 12 (big-endian), the tag
// at position 8, and the bytes from position 13 up to the byte before the last one, still
// nibble-coded, with the two checksum nibbles (the checksum is not tested). Points into the
// message. Nothing for fewer than 14 bytes.
struct DirectMessage
{
    std::uint32_t command;
    const std::uint8_t* bytes;
    std::size_t count;
    std::int32_t tag;
};
std::optional<DirectMessage> readDirectFrame (const std::uint8_t* message, std::size_t count) noexcept;

// A chunk frame: the tag at position 8, the offset O = position 12 x 128 + position 11 (16 bits)
// and the decoded bytes: the data bytes from position 13 up to the first F7 (or the end), joined
// in pairs, an odd last one dropped. Positions 3 to 7 and the payload length are not read.
// Nothing for fewer than 14 bytes.
struct ChunkRead
{
    std::int32_t tag;
    std::uint16_t offset;
    std::vector<std::uint8_t> decoded;
};
std::optional<ChunkRead> readChunkFrame (const std::uint8_t* message, std::size_t count);
} // namespace qz::receive
