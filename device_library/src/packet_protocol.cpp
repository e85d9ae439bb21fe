/*
 * Codes the device's packets. makePayload puts a command and its data into one block, which
 * writeChunkFrame cuts into frames, one per call, with the caller moving the offset on;
 * makeDirectMessage instead builds a complete message with a checksum in one step. Both kinds
 * share the frame start and the nibble code, which keeps data bytes below 0x80 as system-exclusive
 * messages require.
 */
#include "packet_protocol.h"

#include <algorithm>
#include <iterator>

#include "lzo_codec.h"

namespace qz::packet
{
namespace
{
void appendBigEndian (std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back (static_cast<std::uint8_t> (value >> shift));
}

void appendLittleEndian (std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift <= 24; shift += 8)
        out.push_back (static_cast<std::uint8_t> (value >> shift));
}

void appendFrameStart (std::vector<std::uint8_t>& out, std::uint8_t kind)
{
    out.insert (out.end(), std::begin (frameHeader), std::end (frameHeader));
    out.push_back (kind);
    out.insert (out.end(), std::begin (frameTrailer), std::end (frameTrailer));
}
} // namespace

std::uint8_t encodeNibbles (std::uint8_t* destination, const std::uint8_t* source, std::size_t count) noexcept
{
    // 0 is also a possible sum, so it does not prove a refusal; the callers here keep within the
    // limit themselves.
    if (count > maxNibbleBlock)
        return 0;

    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto high = static_cast<std::uint8_t> (source[i] >> 4);
        const auto low = static_cast<std::uint8_t> (source[i] & 0x0F);
        destination[2 * i] = high;
        destination[2 * i + 1] = low;
        sum += high + low;
    }
    return static_cast<std::uint8_t> (sum & 0x7F);
}

std::size_t decodeNibbles (std::uint8_t* destination, const std::uint8_t* source, std::size_t count) noexcept
{
    const auto decoded = count / 2;
    // Expects values up to 0x0F: 0x0A and 0x07 join to 0xA7. Each write lands at or before the
    // pair just read.
    for (std::size_t i = 0; i < decoded; ++i)
        destination[i] = static_cast<std::uint8_t> ((source[2 * i] << 4) | source[2 * i + 1]);
    return decoded;
}

std::uint8_t directChecksum (const std::uint8_t* bytes, std::size_t count) noexcept
{
    unsigned sum = 0;
    // The added 1 makes zero bytes count too: 0x21 and 0x00 give 0x22 + 0x01 = 0x23.
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i] + 1u;
    return static_cast<std::uint8_t> (sum);
}

std::optional<juce::MidiMessage> makeDirectMessage (std::uint32_t command, const std::uint8_t* data,
                                                    std::size_t count)
{
    if (count > maxNibbleBlock || (data == nullptr && count > 0))
        return std::nullopt;

    std::vector<std::uint8_t> body;
    // 12 bytes of frame start, tag and command, two per data byte, and two for the checksum.
    body.reserve (2 * count + 14);
    appendFrameStart (body, directKind);
    body.push_back (directTag);
    appendBigEndian (body, command);
    // Grow first and take the pointer afterwards, since resizing may move the buffer. The nibbles
    // start at chunkHeaderSize because tag and command fill a direct frame's head to the same 12
    // bytes.
    body.resize (body.size() + 2 * count);
    encodeNibbles (body.data() + chunkHeaderSize, data, count);

    // Covers everything so far, from the frame header on; F0 is not part of it, as
    // createSysExMessage adds F0 and F7 only at the end.
    const auto checksum = directChecksum (body.data(), body.size());
    body.push_back (static_cast<std::uint8_t> (checksum >> 4));
    body.push_back (static_cast<std::uint8_t> (checksum & 0x0F));
    return juce::MidiMessage::createSysExMessage (body.data(), static_cast<int> (body.size()));
}

std::vector<std::uint8_t> makePayload (std::uint32_t command, const std::uint8_t* data, std::size_t count,
                                       bool compress)
{
    std::vector<std::uint8_t> compressed;
    if (compress && count > 0)
        compressed = lzo::compress (data, count);

    // An empty result means compression was not asked for or failed. A compressed body is used
    // even when it is longer than the data.
    const bool useCompressed = ! compressed.empty();
    const auto* body = useCompressed ? compressed.data() : data;
    const auto bodyLength = useCompressed ? compressed.size() : count;

    std::vector<std::uint8_t> payload;
    payload.reserve (payloadHeadSize + bodyLength);
    appendBigEndian (payload, command);
    // This is the length of the body as sent, so for compressed data it is the compressed length.
    appendLittleEndian (payload, static_cast<std::uint32_t> (bodyLength));
    if (bodyLength > 0)
        payload.insert (payload.end(), body, body + bodyLength);
    return payload;
}

Chunk writeChunkFrame (std::uint8_t* frame, std::uint8_t tag, const std::uint8_t* payload,
                       std::uint16_t payloadLength, std::uint16_t offset) noexcept
{
    std::size_t position = 0;
    for (auto byte : frameHeader)
        frame[position++] = byte;
    frame[position++] = chunkKind;
    for (auto byte : frameTrailer)
        frame[position++] = byte;
    frame[position++] = tag;
    // Length and offset go out as 7 bits each, low part first: 300 becomes 44 and 2. Values above
    // 16383 would push the second byte past 0x7F.
    frame[position++] = static_cast<std::uint8_t> (payloadLength & 0x7F);
    frame[position++] = static_cast<std::uint8_t> (payloadLength >> 7);
    frame[position++] = static_cast<std::uint8_t> (offset & 0x7F);
    frame[position++] = static_cast<std::uint8_t> (offset >> 7);

    // Without the comparison an offset past the end would wrap to a huge rest.
    const std::size_t rest = offset <= payloadLength ? payloadLength - offset : 0u;
    // A payload of 400 bytes goes out at offsets 0, 183 and 366 with 183, 183 and 34 bytes; a full
    // frame is 12 + 366 = 378 bytes long.
    const auto taken = std::min (rest, maxChunkPayload);
    encodeNibbles (frame + chunkHeaderSize, payload + offset, taken);
    return { chunkHeaderSize + 2 * taken, taken };
}
} // namespace qz::packet
