/*
 * Builds the messages for the firmware updater and sorts its answers. Each built message is the
 * shared head, a command byte with its values, and F7; counts, data and checksum are split into
 * nibbles because bytes inside a system-exclusive message must stay below 0x80. Of the reading
 * functions only isUpdaterMessage looks at the first three bytes; the others test later positions
 * and rely on the length check in front of each access.
 */
#include "firmware_messages.h"

namespace qz::firmware
{
namespace
{
constexpr std::uint8_t head[] { 0xF0, 0x7E, 0x48 };
constexpr std::uint8_t fill = 0x0F;

UpdateMessage message (std::initializer_list<std::uint8_t> body)
{
    UpdateMessage m (std::begin (head), std::end (head));
    m.insert (m.end(), body);
    m.push_back (0xF7);
    return m;
}

void appendNibbles32 (UpdateMessage& m, std::uint32_t value)
{
    // Eight nibbles from the top down: 0x1234 gives 0 0 0 0 1 2 3 4.
    for (int shift = 28; shift >= 0; shift -= 4)
        m.push_back (static_cast<std::uint8_t> ((value >> shift) & 0x0F));
}
} // namespace

UpdateMessage makeProbe() { return message ({ 0x01 }); }
UpdateMessage makePhaseStart (std::uint8_t phase) { return message ({ 0x7F, phase }); }
UpdateMessage makeSectionEnd() { return message ({ 0x05, 0x7B }); }
UpdateMessage makeFinish() { return message ({ 0x09 }); }

UpdateMessage makeSectionHeader (std::uint32_t byteCount, std::uint32_t packetCount)
{
    UpdateMessage m (std::begin (head), std::end (head));
    m.push_back (0x02);
    appendNibbles32 (m, byteCount);
    appendNibbles32 (m, packetCount);
    m.push_back (0xF7);
    return m;
}

UpdateMessage makeDataPacket (const std::vector<std::uint8_t>& nibbles, std::uint16_t packetSize, std::int32_t index)
{
    // packetSize counts bytes and each takes two nibbles: with size 64, index 2 starts at nibble
    // 256.
    const std::size_t width = 2u * packetSize;
    const std::size_t start = width * static_cast<std::size_t> (index < 0 ? 0 : index);

    UpdateMessage m;
    m.reserve (width + 8);
    m.insert (m.end(), std::begin (head), std::end (head));
    m.push_back (0x04);
    // The number sent wraps after 127, so packet 128 goes out as 0, while the start position uses
    // the full index.
    m.push_back (static_cast<std::uint8_t> (index & 0x7F));

    unsigned sum = 0;
    for (std::size_t i = 0; i < width; ++i)
    {
        const auto n = start + i < nibbles.size() ? nibbles[start + i] : fill;
        m.push_back (n);
        sum += n;
    }
    // With packetSize 2 and only the nibbles 1 and 2 left, the sum is 1 + 2 + 15 + 15 = 33, or
    // 0x21, sent as 2 and 1.
    sum &= 0xFF;
    m.push_back (static_cast<std::uint8_t> (sum >> 4));
    m.push_back (static_cast<std::uint8_t> (sum & 0x0F));
    m.push_back (0xF7);
    return m;
}

bool isUpdaterMessage (const std::uint8_t* message, std::size_t count) noexcept
{
    return count >= 3 && message[0] == 0xF0 && message[2] == 0x48;
}

bool isAcknowledgement (const std::uint8_t* message, std::size_t count) noexcept
{
    return count >= 5 && message[3] == 0x03 && message[4] == 0x7F;
}

bool isRefusal (const std::uint8_t* message, std::size_t count) noexcept
{
    return count >= 6 && message[5] == 0x7F;
}

std::optional<std::uint16_t> probeAnswerPacketSize (const std::uint8_t* message, std::size_t count) noexcept
{
    const bool answer = count >= 27 || (count >= 4 && message[3] == 0x01);
    if (! answer || count < 38)
        return std::nullopt;
    // The length check above makes positions 36 and 37 readable; the nibbles 4 and 0 give a size
    // of 64.
    const auto size = static_cast<std::uint16_t> ((message[36] << 4) | message[37]);
    if (size == 0)
        return std::nullopt;
    return size;
}
} // namespace qz::firmware
