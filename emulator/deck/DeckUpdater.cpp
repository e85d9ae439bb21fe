/*
 * Runs the mixer's side of a firmware update as a state machine over raw messages. take picks the
 * step by the fourth byte and hands data packets to takePacket. A section header sets the length
 * to expect, accepted packets fill the section buffer up to it, and the section end files the
 * buffer under the current phase. That state carries over between calls, so phase start, header,
 * packets and section end have to arrive in this order.
 */
#include "deck/DeckUpdater.h"

namespace deck
{
namespace
{
const Bytes acknowledgement { 0xF0, 0x7E, 0x48, 0x03, 0x7F, 0xF7 };
const Bytes againPlease { 0xF0, 0x7E, 0x48, 0x03, 0x00, 0xF7 };
constexpr std::size_t kHeaderLength = 21;

// Joins eight nibbles, highest first: 0 0 0 0 0 1 2 C gives 0x12C, 300. The caller must have
// checked that at + 8 bytes exist.
std::uint32_t readNibbles32 (ByteView message, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = (value << 4) | (message[at + i] & 0x0F);
    return value;
}
} // namespace

std::vector<Bytes> DeckUpdater::take (ByteView message)
{
    if (message.size() < 5 || message[0] != 0xF0 || message[2] != 0x48)
        return {};

    switch (message[3])
    {
        case 0x01:
        {
            if (knobs.shortProbeAnswers > 0)
            {
                --knobs.shortProbeAnswers;
                return { { 0xF0, 0x7E, 0x48, 0x01, 0xF7 } };
            }
            Bytes answer (39, 0);
            answer[0] = 0xF0; answer[1] = 0x7E; answer[2] = 0x48; answer[3] = 0x01;
            // The size travels as two values, size / 16 and the rest: 64 goes out as 04 00.
            answer[36] = static_cast<std::uint8_t> (knobs.packetSize >> 4);
            answer[37] = static_cast<std::uint8_t> (knobs.packetSize & 0x0F);
            answer[38] = 0xF7;
            finished = false;
            packetsSeen = 0;
            stored.clear();
            return { answer };
        }
        case 0x7F:
            if (message.size() < 6)
                return {};
            phase = message[4];
            return { { 0xF0, 0x7E, 0x48, 0x7F, phase,
                       static_cast<std::uint8_t> (knobs.refusePhase == phase ? 0x7F : 0x00), 0xF7 } };
        case 0x02:
            if (message.size() != kHeaderLength)
                return { againPlease };
            sectionBytes = readNibbles32 (message, 4);
            expectedIndex = 0;
            section.clear();
            return { acknowledgement };
        case 0x04:
            return takePacket (message);
        case 0x05:
            if (section.size() != sectionBytes)
                return { againPlease };   // the library fails the update on anything but 03 7F
            stored[phase] = section;
            section.clear();
            sectionBytes = 0;
            return { acknowledgement };
        case 0x09:
            finished = true;
            return {};
        default:
            return {};
    }
}

std::vector<Bytes> DeckUpdater::takePacket (ByteView message)
{
    const std::size_t width = 2u * knobs.packetSize;
    // The index on the wire has seven bits, so packet 128 of a section arrives as 0.
    if (message.size() != width + 8 || message[4] != (expectedIndex & 0x7F))
        return { againPlease };
    unsigned sum = 0;
    for (std::size_t i = 0; i < width; ++i)
        sum += message[5 + i];
    if (message[5 + width] != ((sum >> 4) & 0x0F) || message[6 + width] != (sum & 0x0F))
        return { againPlease };

    // Counted before the knob is compared, so the resent packet has a new count and passes, while
    // expectedIndex still waits for it.
    const auto count = packetsSeen++;
    if (knobs.repeatPacket == count)
        return { againPlease };

    // With 64-byte packets, a 100-byte section takes only 36 bytes from its second packet.
    for (std::size_t i = 0; i < width && section.size() < sectionBytes; i += 2)
        section.push_back (static_cast<std::uint8_t> ((message[5 + i] << 4) | (message[6 + i] & 0x0F)));
    ++expectedIndex;

    std::vector<Bytes> answers;
    if (knobs.strayChunkAt == count)
        answers.push_back (buildChunkFrames (buildPayload (0x10013, {})).front());
    answers.push_back (acknowledgement);
    return answers;
}
} // namespace deck
