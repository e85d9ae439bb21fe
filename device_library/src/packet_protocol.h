#pragma once

// The device's system-exclusive packet protocol: the nibble code, the MessagePayload, the
// PacketChunkFrame and the DirectMessageFrame. Pure functions; any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

namespace qz::packet
{
constexpr std::uint8_t frameHeader[] { 0x21, 0x25, 0x7E };   // after F0, in both kinds of frame
constexpr std::uint8_t directKind = 0x49;                    // position 4 of a direct frame
constexpr std::uint8_t chunkKind = 0x4A;                     // position 4 of a chunk frame
constexpr std::uint8_t frameTrailer[] { 0x55, 0x53, 0x48 };  // positions 5 to 7
constexpr std::uint8_t directTag = 0x11;
constexpr std::uint32_t directProbeCommand = 0x12000000;     // the one command sent as a direct frame

constexpr std::size_t payloadHeadSize = 8;          // command (big-endian) + data length (little-endian)
constexpr std::size_t chunkHeaderSize = 12;         // positions 1 to 12 of a chunk frame
constexpr std::size_t maxChunkPayload = 183;        // payload bytes per chunk frame
constexpr std::size_t maxPayloadLength = 16383;     // P and O travel in 14 bits
constexpr std::size_t maxNibbleBlock = 2024;        // the most bytes encodeNibbles codes at once
constexpr std::size_t chunkBufferSize = 512;        // the device's frame buffer
static_assert (chunkHeaderSize + 2 * maxChunkPayload <= chunkBufferSize);

// Writes each source byte as two data bytes, high nibble first. Returns the sum of all nibbles
// & 0x7F. A count above maxNibbleBlock codes nothing and returns 0.
std::uint8_t encodeNibbles (std::uint8_t* destination, const std::uint8_t* source, std::size_t count) noexcept;

// Joins each pair of data bytes into ((first << 4) | second); an odd last byte is dropped.
// Returns the number of decoded bytes (count / 2).
std::size_t decodeNibbles (std::uint8_t* destination, const std::uint8_t* source, std::size_t count) noexcept;

// The checksum of a direct frame: the sum, modulo 256, of (byte + 1) over the given bytes.
std::uint8_t directChecksum (const std::uint8_t* bytes, std::size_t count) noexcept;

// A DirectMessageFrame (F0 ... F7) of the command and the data, uncompressed, with its checksum.
// Nothing for more than maxNibbleBlock data bytes.
std::optional<juce::MidiMessage> makeDirectMessage (std::uint32_t command, const std::uint8_t* data,
                                                    std::size_t count);

// A MessagePayload: the command big-endian, the length of what follows little-endian, then the
// data, or their LZO1X-1 compression when `compress` is set and there is at least one data byte
// (the uncompressed data when the compressor fails).
std::vector<std::uint8_t> makePayload (std::uint32_t command, const std::uint8_t* data, std::size_t count,
                                       bool compress);

struct Chunk
{
    std::size_t frameLength;   // bytes written to the frame buffer (positions 1 to 12 + 2k)
    std::size_t payloadBytes;  // k, the payload bytes the chunk carries
};

// Writes the chunk of `payload` that starts at `offset` as a PacketChunkFrame without its F0 and
// F7 into `frame`, which holds at least chunkBufferSize bytes; `payload` holds payloadLength
// bytes. An offset past the end gives a chunk without payload bytes.
Chunk writeChunkFrame (std::uint8_t* frame, std::uint8_t tag, const std::uint8_t* payload,
                       std::uint16_t payloadLength, std::uint16_t offset) noexcept;
} // namespace qz::packet
