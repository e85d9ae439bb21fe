/*
 * Tells the kinds of incoming device messages apart and cuts them into fields at fixed byte
 * positions. The two readers check the length themselves but not which kind of frame they were
 * given, so the caller picks the reader. A direct frame comes back as a view into the message,
 * which must outlive it; a chunk frame is decoded into a vector of its own.
 */
#include "receive_frames.h"

#include <algorithm>

#include "packet_protocol.h"

namespace qz::receive
{
namespace
{
constexpr std::size_t minimumFrame = 14;
constexpr std::size_t firstDataPosition = 13;
constexpr std::uint8_t packetHead[] { 0xF0, 0x21, 0x25 };
constexpr std::uint8_t updaterHead[] { 0xF0, 0x7E, 0x48 };
constexpr std::uint8_t directSignature[] { 0x21, 0x25, 0x7E, 0x49, 0x55, 0x53, 0x48 };
} // namespace

bool isPacketDeviceName (const juce::String& name)
{
    return std::any_of (packetDeviceNames.begin(), packetDeviceNames.end(),
                        [&] (const char* entry) { return name == juce::String (entry); });
}

bool isAccepted (const std::uint8_t* message, std::size_t count) noexcept
{
    if (message == nullptr || count <= 4)
        return false;
    // Both heads begin with F0, so the first byte has one accepted value and the next two have two
    // each.
    for (std::size_t i = 0; i < 3; ++i)
        if (message[i] != packetHead[i] && message[i] != updaterHead[i])
            return false;
    return true;
}

bool isDirectFrame (const std::uint8_t* message, std::size_t count) noexcept
{
    return message != nullptr && count >= 1 + std::size (directSignature)
           && std::equal (std::begin (directSignature), std::end (directSignature), message + 1);
}

std::optional<DirectMessage> readDirectFrame (const std::uint8_t* message, std::size_t count) noexcept
{
    if (message == nullptr || count < minimumFrame)
        return std::nullopt;
    const auto command = (std::uint32_t { message[9] } << 24) | (std::uint32_t { message[10] } << 16)
                         | (std::uint32_t { message[11] } << 8) | std::uint32_t { message[12] };
    // The length test above keeps the subtraction from wrapping: a 14-byte frame gives a count of
    // 0.
    return DirectMessage { command, message + firstDataPosition, count - minimumFrame, message[8] };
}

std::optional<ChunkRead> readChunkFrame (const std::uint8_t* message, std::size_t count)
{
    if (message == nullptr || count < minimumFrame)
        return std::nullopt;
    const auto* first = message + firstDataPosition;
    const auto* end = std::find (first, message + count, std::uint8_t { 0xF7 });

    ChunkRead chunk;
    chunk.tag = message[8];
    // Position 11 is the low part: 5 there and 2 at position 12 give 2 * 128 + 5 = 261.
    chunk.offset = static_cast<std::uint16_t> (message[12] * 128 + message[11]);
    chunk.decoded.resize (static_cast<std::size_t> (end - first) / 2);
    packet::decodeNibbles (chunk.decoded.data(), first, static_cast<std::size_t> (end - first));
    return chunk;
}
} // namespace qz::receive
