#pragma once

// The messages the library sends to the mixer's firmware updater (F0 7E 48 ...), and the reading
// of the updater's answers. Pure functions; any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qz::firmware
{
using UpdateMessage = std::vector<std::uint8_t>;

UpdateMessage makeProbe();
UpdateMessage makePhaseStart (std::uint8_t phase);
// F0 7E 48 02, the byte count and the packet count as 8 nibbles each (most significant first), F7.
UpdateMessage makeSectionHeader (std::uint32_t byteCount, std::uint32_t packetCount);
// F0 7E 48 04, index & 0x7F, 2 x packetSize nibbles from 2 x packetSize x index on (the last
// packet filled with 0x0F), the checksum's high and low nibble, F7. The checksum is the sum of the
// packet's nibbles, fill included, modulo 256.
UpdateMessage makeDataPacket (const std::vector<std::uint8_t>& nibbles, std::uint16_t packetSize, std::int32_t index);
UpdateMessage makeSectionEnd();
UpdateMessage makeFinish();

// F0 at position 0 and 0x48 at position 2.
bool isUpdaterMessage (const std::uint8_t* message, std::size_t count) noexcept;
// 03 7F at positions 3 and 4.
bool isAcknowledgement (const std::uint8_t* message, std::size_t count) noexcept;
// 7F at position 5; a message without position 5 is no refusal.
bool isRefusal (const std::uint8_t* message, std::size_t count) noexcept;
// The packet size of an answer to the probe (at least 27 bytes, or 01 at position 3): the nibbles
// at positions 36 and 37. Nothing when the message is no answer, is too short to hold them, or
// gives a size of 0.
std::optional<std::uint16_t> probeAnswerPacketSize (const std::uint8_t* message, std::size_t count) noexcept;
} // namespace qz::firmware
