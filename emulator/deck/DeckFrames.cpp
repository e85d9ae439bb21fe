/*
 * Builds and reads both kinds of frame, with all the bit packing done here so that callers handle
 * only decoded bytes. Outgoing data go through buildPayload and then buildChunkFrames, or straight
 * into buildDirectFrame; builders answer with an empty result when something does not fit.
 * Incoming chunks go through parseChunkFrame, then ChunkAssembler::add until it reports
 * completion, then take and parsePayload. Only the assembler keeps state between calls.
 */
#include "deck/DeckFrames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace deck
{
namespace
{
constexpr std::uint8_t kSysexStart = 0xF0;
constexpr std::uint8_t kSysexEnd = 0xF7;
constexpr std::array<std::uint8_t, 8> kDirectSignature { 0xF0, 0x21, 0x25, 0x7E, 0x49, 0x55, 0x53, 0x48 };
constexpr std::array<std::uint8_t, 8> kChunkSignature { 0xF0, 0x21, 0x25, 0x7E, 0x4A, 0x55, 0x53, 0x48 };
constexpr std::size_t kHeadLength = 13; // F0, signature, tag and four header bytes

bool startsWith (ByteView message, const std::array<std::uint8_t, 8>& signature)
{
    return message.size() >= signature.size() && std::equal (signature.begin(), signature.end(), message.begin());
}

// System-exclusive content must stay below 0x80, since higher values are MIDI status bytes.
bool allDataBytes (ByteView bytes)
{
    return std::all_of (bytes.begin(), bytes.end(), [] (std::uint8_t b) { return b < 0x80; });
}

void appendNibbles (Bytes& out, ByteView bytes)
{
    for (auto b : bytes)
    {
        out.push_back (static_cast<std::uint8_t> (b >> 4));
        out.push_back (static_cast<std::uint8_t> (b & 0x0F));
    }
}

// Joins pairs of nibbles; nullopt for an odd count or a value of 16 or more.
std::optional<Bytes> joinNibbles (ByteView nibbles)
{
    if (nibbles.size() % 2 != 0)
        return std::nullopt;
    Bytes out;
    out.reserve (nibbles.size() / 2);
    for (std::size_t i = 0; i < nibbles.size(); i += 2)
    {
        // Stricter than the 7-bit test: 0x10 is a legal data byte but no nibble. The pair 0A 0C
        // joins to AC.
        if (nibbles[i] > 0x0F || nibbles[i + 1] > 0x0F)
            return std::nullopt;
        out.push_back (static_cast<std::uint8_t> ((nibbles[i] << 4) | nibbles[i + 1]));
    }
    return out;
}

void appendBigEndian32 (Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back (static_cast<std::uint8_t> (value >> shift));
}

std::uint32_t readBigEndian32 (ByteView bytes)
{
    // The caller must supply at least four bytes; nothing is checked here.
    return (std::uint32_t { bytes[0] } << 24) | (std::uint32_t { bytes[1] } << 16)
           | (std::uint32_t { bytes[2] } << 8) | std::uint32_t { bytes[3] };
}

// The sum may run past 255, and the cast keeps its low byte. The bytes 21 25 give 0x22 + 0x26 =
// 0x48.
std::uint8_t checksumOf (ByteView bytes)
{
    unsigned sum = 0;
    for (auto b : bytes)
        sum += b + 1u;
    return static_cast<std::uint8_t> (sum);
}
} // namespace

bool isUpdaterMessage (ByteView message)
{
    return message.size() >= 3 && message[0] == kSysexStart && message[1] == 0x7E && message[2] == 0x48;
}

Bytes buildDirectFrame (std::uint32_t command, ByteView data, std::uint8_t tag)
{
    Bytes frame (kDirectSignature.begin(), kDirectSignature.end());
    frame.push_back (tag);
    appendBigEndian32 (frame, command);
    // Checked after appending, so one test covers the tag and all four command bytes. Command
    // 0x30013 travels as 00 03 00 13 and passes; 0x80 gives an empty frame.
    if (! allDataBytes (ByteView (frame).subspan (8)))
        return {}; // the tag and the command travel unmasked: only 7-bit bytes fit
    appendNibbles (frame, data);
    // Skips F0 and runs over the nibbles as sent, not over the decoded data, so it must follow
    // appendNibbles.
    const auto checksum = checksumOf (ByteView (frame).subspan (1));
    frame.push_back (static_cast<std::uint8_t> (checksum >> 4));
    frame.push_back (static_cast<std::uint8_t> (checksum & 0x0F));
    frame.push_back (kSysexEnd);
    return frame;
}

std::optional<DirectFrame> parseDirectFrame (ByteView message)
{
    constexpr std::size_t kMinimum = kHeadLength + 3; // two checksum nibbles and F7
    if (message.size() < kMinimum || ! startsWith (message, kDirectSignature) || message.back() != kSysexEnd)
        return std::nullopt;
    // Leaves out the eight signature bytes and the closing F7.
    const auto body = message.subspan (8, message.size() - 9); // tag .. last checksum nibble
    if (! allDataBytes (body))
        return std::nullopt;
    // What remains between head and checksum. A 16-byte message has no data; an 18-byte one has
    // two nibbles, one byte.
    const auto data = joinNibbles (message.subspan (kHeadLength, message.size() - kMinimum));
    const auto sum = joinNibbles (message.subspan (message.size() - 3, 2));
    if (! data || ! sum)
        return std::nullopt;

    DirectFrame frame;
    frame.tag = message[8];
    frame.command = readBigEndian32 (message.subspan (9, 4));
    frame.data = std::move (*data);
    // The range drops F0 in front and the two checksum nibbles and F7 behind, matching what
    // buildDirectFrame summed.
    frame.checksumOk = (*sum)[0] == checksumOf (message.subspan (1, message.size() - 4));
    return frame;
}

Bytes buildPayload (std::uint32_t command, ByteView data)
{
    // The eight head bytes count towards the limit, which leaves 16375 bytes for data.
    if (data.size() > kMaxPayload - 8)
        return {};
    Bytes payload;
    payload.reserve (8 + data.size());
    appendBigEndian32 (payload, command);
    const auto length = static_cast<std::uint32_t> (data.size());
    // Unlike the command, the length goes low byte first: 300 is sent as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        payload.push_back (static_cast<std::uint8_t> (length >> shift));
    payload.insert (payload.end(), data.begin(), data.end());
    return payload;
}

std::optional<Payload> parsePayload (ByteView payload)
{
    if (payload.size() < 8)
        return std::nullopt;
    const std::uint32_t length = std::uint32_t { payload[4] } | (std::uint32_t { payload[5] } << 8)
                                 | (std::uint32_t { payload[6] } << 16) | (std::uint32_t { payload[7] } << 24);
    // Exact match only: a 12-byte payload must declare 4. The size test above keeps the
    // subtraction from wrapping.
    if (length != payload.size() - 8)
        return std::nullopt;
    return Payload { readBigEndian32 (payload), Bytes (payload.begin() + 8, payload.end()) };
}

std::vector<Bytes> buildChunkFrames (ByteView payload, std::uint8_t tag, std::size_t chunkSize)
{
    // A chunk size of zero would keep the loop below from advancing, so it is raised to 1.
    chunkSize = std::clamp<std::size_t> (chunkSize, 1, kMaxChunkPayload);
    if (payload.empty() || payload.size() > kMaxPayload || tag >= 0x80)
        return {};

    const auto total = payload.size();
    std::vector<Bytes> frames;
    // With the default size, 400 bytes give chunks at offsets 0, 183 and 366 holding 183, 183 and
    // 34 bytes.
    for (std::size_t offset = 0; offset < total; offset += chunkSize)
    {
        const auto count = std::min (chunkSize, total - offset);
        Bytes frame (kChunkSignature.begin(), kChunkSignature.end());
        frame.push_back (tag);
        // Splits a 14-bit value into two 7-bit bytes, low part first: 400 becomes 10 03, since 3 *
        // 128 + 16 = 400. The size limit above keeps the high part below 0x80.
        frame.push_back (static_cast<std::uint8_t> (total & 0x7F));
        frame.push_back (static_cast<std::uint8_t> (total >> 7));
        frame.push_back (static_cast<std::uint8_t> (offset & 0x7F));
        frame.push_back (static_cast<std::uint8_t> (offset >> 7));
        appendNibbles (frame, payload.subspan (offset, count));
        frame.push_back (kSysexEnd);
        frames.push_back (std::move (frame));
    }
    return frames;
}

std::optional<ChunkFrame> parseChunkFrame (ByteView message)
{
    if (message.size() < kHeadLength + 1 || ! startsWith (message, kChunkSignature) || message.back() != kSysexEnd)
        return std::nullopt;
    // Covers the tag and the four length and offset bytes; the rest gets the tighter nibble test.
    if (! allDataBytes (message.subspan (8, kHeadLength - 8)))
        return std::nullopt;
    auto bytes = joinNibbles (message.subspan (kHeadLength, message.size() - kHeadLength - 1));
    if (! bytes)
        return std::nullopt;

    ChunkFrame chunk;
    chunk.tag = message[8];
    chunk.payloadLength = message[9] | (std::size_t { message[10] } << 7);
    chunk.offset = message[11] | (std::size_t { message[12] } << 7);
    // Together with the offset check in ChunkAssembler::add, this keeps the joined bytes from
    // outgrowing the announced length.
    if (chunk.offset + bytes->size() > chunk.payloadLength)
        return std::nullopt;
    chunk.bytes = std::move (*bytes);
    return chunk;
}

ChunkAssembler::Result ChunkAssembler::add (const ChunkFrame& chunk)
{
    // Offset 0 begins a new message even when another is unfinished, and the old bytes are
    // dropped.
    if (chunk.offset == 0)
    {
        active = true;
        tag = chunk.tag;
        expected = chunk.payloadLength;
        joined.clear();
    }
    else if (! active || chunk.offset != joined.size() || chunk.payloadLength != expected)
    {
        active = false;
        joined.clear();
        return Result::refused;
    }
    joined.insert (joined.end(), chunk.bytes.begin(), chunk.bytes.end());
    return joined.size() == expected ? Result::complete : Result::incomplete;
}

ChunkAssembler::Message ChunkAssembler::take()
{
    // With no message active, a stray continuation is refused until a chunk at offset 0 arrives.
    active = false;
    return { tag, std::exchange (joined, {}) };
}
} // namespace deck
