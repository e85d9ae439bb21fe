// The mixer's side of its system-exclusive packet protocol: building and reading direct frames,
// chunk frames and the payload that chunk frames carry. Pure functions, any thread.
//
//   direct frame: F0 21 25 7E 49 55 53 48 <tag> <command, 4 bytes big-endian>
//                 <data, nibble coded> <checksum, 2 nibbles> F7
//   chunk frame:  F0 21 25 7E 4A 55 53 48 <tag> <P & 7F> <P >> 7> <O & 7F> <O >> 7>
//                 <payload bytes O .. O+k-1, nibble coded> F7
//   payload:      <command, 4 bytes big-endian> <data length L, 4 bytes little-endian> <L bytes>
//
// Nibble code: byte b travels as b >> 4, then b & 0F. The checksum is the sum of (byte + 1) over
// every byte between F0 and the checksum, modulo 256.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace deck
{
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline constexpr std::uint8_t kRequestTag = 0x11; // the tag the mixer puts on everything it sends
inline constexpr std::size_t kMaxChunkPayload = 183;
inline constexpr std::size_t kMaxPayload = 0x3FFF; // P and O travel in 14 bits

struct DirectFrame
{
    std::uint8_t tag = 0;
    std::uint32_t command = 0;
    Bytes data;              // decoded
    bool checksumOk = false;
};

struct ChunkFrame
{
    std::uint8_t tag = 0;
    std::size_t payloadLength = 0; // P
    std::size_t offset = 0;        // O
    Bytes bytes;                   // decoded payload bytes O .. O+k-1
};

struct Payload
{
    std::uint32_t command = 0;
    Bytes data; // as carried: compressed when the link compresses
};

// Whether a message is of the firmware updater's dialect (F0 7E 48 ...).
bool isUpdaterMessage (ByteView message);

Bytes buildDirectFrame (std::uint32_t command, ByteView data, std::uint8_t tag = kRequestTag);

// Reads a direct frame. nullopt unless the message has the direct signature, the closing F7, an
// even number of nibbles that are all below 16, and at least the command and the checksum.
// A wrong checksum is reported in `checksumOk`, not refused.
std::optional<DirectFrame> parseDirectFrame (ByteView message);

// The payload of one message: command, data length and data. Empty when the data are too long
// for the 14-bit payload length.
Bytes buildPayload (std::uint32_t command, ByteView data);

// Reads a complete payload. nullopt when it is shorter than its head or its length field does
// not match the bytes that follow.
std::optional<Payload> parsePayload (ByteView payload);

// Cuts a payload into chunk frames of at most `chunkSize` payload bytes (1 .. 183).
std::vector<Bytes> buildChunkFrames (ByteView payload, std::uint8_t tag = kRequestTag,
                                     std::size_t chunkSize = kMaxChunkPayload);

// Reads a chunk frame. nullopt unless the message has the chunk signature, the closing F7, an
// even number of nibbles below 16, and its bytes fit inside the payload length P.
std::optional<ChunkFrame> parseChunkFrame (ByteView message);

// Joins the chunks of one message, in order. Not thread-safe: one per receiving link.
class ChunkAssembler
{
public:
    enum class Result
    {
        incomplete, // appended; more chunks to come
        complete,   // the payload is whole: take it with takePayload
        refused     // out of order or inconsistent; the message being joined is dropped
    };

    struct Message
    {
        std::uint8_t tag = 0; // the first chunk's
        Bytes payload;
    };

    Result add (const ChunkFrame& chunk);
    Message take(); // after `complete`: the joined message; the assembler is empty again

private:
    bool active = false;
    std::uint8_t tag = 0;
    std::size_t expected = 0;
    Bytes joined;
};
} // namespace deck
