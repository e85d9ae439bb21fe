/*
 * Turns a run of header, block and end messages into finished images, one pack at a time. take is
 * the way in: it settles a status through accepts, updates the pack and the counters, then builds
 * the answers. The three checks share packOpen and pack: a good header opens the pack, blocks
 * append to it and a good end moves its image to completed. Blocks carry no number, so they must
 * arrive in file order.
 */
#include "deck/DeckBoot.h"

#include "deck/DeckState.h"

namespace deck
{
namespace
{
constexpr std::size_t kHeaderLength = 16;
constexpr std::size_t kBlockBytes = 1024;
constexpr std::size_t kBlockLength = kBlockBytes + 2;
constexpr std::size_t kEndLength = 4;

std::uint16_t sum16 (ByteView bytes)
{
    std::uint32_t sum = 0;
    for (auto b : bytes)
        sum += b;
    return static_cast<std::uint16_t> (sum);
}

std::uint16_t le16 (ByteView bytes, std::size_t at)
{
    return static_cast<std::uint16_t> (bytes[at] | (bytes[at + 1] << 8));
}
} // namespace

bool isBootCommand (std::uint32_t command)
{
    return command == kBootHeader || command == kBootEnd || command == kBootBlock;
}

void DeckBoot::setKnobs (const BootKnobs& newKnobs)
{
    knobs = newKnobs;
    messagesSeen = 0;
}

std::vector<Bytes> DeckBoot::take (std::uint32_t command, ByteView data)
{
    if (! isBootCommand (command))
        return {};

    // The count moves on even with no refusal set; -1 never matches because counting starts at 0.
    // A message the knob hits never reaches accepts, so its block is not stored.
    const bool refusedByKnob = knobs.refuseMessage == messagesSeen++;
    const auto status = refusedByKnob ? knobs.refuseStatus
                                      : (accepts (command, data) ? kBootAccepted : kBootRefused);
    // The knob may carry status 1: the pack is then dropped although the refusal count stays as it
    // was.
    if (status != kBootAccepted || refusedByKnob)
        packOpen = false;
    if (status != kBootAccepted)
        ++refused;
    // Silence comes after the state changes and uses up no short acknowledgement.
    if (knobs.silent)
        return {};

    auto answer = littleEndian32 (command);
    answer.resize (8, 0);
    std::vector<Bytes> answers;
    if (knobs.shortAcknowledgements > 0)
    {
        --knobs.shortAcknowledgements;
        answers.push_back (answer);
    }
    // An accepted block 0x500000C gives 1 << 16 | 0x0C = 0x1000C, sent as 0C 00 01 00.
    const auto word = littleEndian32 ((static_cast<std::uint32_t> (status) << 16) | (command & 0xFF));
    answer.insert (answer.end(), word.begin(), word.end());
    answers.push_back (std::move (answer));
    return answers;
}

bool DeckBoot::accepts (std::uint32_t command, ByteView data)
{
    switch (command)
    {
        case kBootHeader:
            return acceptsHeader (data);
        case kBootBlock:
            return acceptsBlock (data);
        default:
            return acceptsEnd (data);
    }
}

bool DeckBoot::acceptsHeader (ByteView data)
{
    packOpen = false;
    if (data.size() != kHeaderLength || sum16 (data.first (14)) != le16 (data, 14))
        return false;
    Pack next;
    next.image.id = data[0];
    next.image.mark = data[1];
    next.blocks = le16 (data, 2);
    next.size = readLittleEndian32 (data.subspan (4));
    next.image.base = readLittleEndian32 (data.subspan (8));
    next.sum = le16 (data, 12);
    // Rounds up in 64 bits, so a size near 2^32 cannot wrap: 1025 bytes need 2 blocks, 0 bytes
    // need 0.
    if (next.blocks != (static_cast<std::uint64_t> (next.size) + kBlockBytes - 1) / kBlockBytes)
        return false;
    next.image.data.reserve (static_cast<std::size_t> (next.blocks) * kBlockBytes);
    pack = std::move (next);
    packOpen = true;
    return true;
}

bool DeckBoot::acceptsBlock (ByteView data)
{
    if (! packOpen || data.size() != kBlockLength || pack.received >= pack.blocks)
        return false;
    const auto bytes = data.first (kBlockBytes);
    if (sum16 (bytes) != le16 (data, kBlockBytes))
        return false;
    pack.image.data.insert (pack.image.data.end(), bytes.begin(), bytes.end());
    ++pack.received;
    return true;
}

bool DeckBoot::acceptsEnd (ByteView data)
{
    if (! packOpen || data.size() != kEndLength || data[2] != 0x55 || data[3] != 0x55)
        return false;
    const auto count = le16 (data, 0);
    if (count != pack.blocks || pack.received != pack.blocks)
        return false;
    auto& image = pack.image.data;
    image.resize (pack.size); // the blocks hold at least `size` bytes: the header's count says so
    if (sum16 (image) != pack.sum)
        return false;
    // The image is moved out, so the pack must close here: no block may append to it until a
    // header replaces it.
    completed.push_back (std::move (pack.image));
    packOpen = false;
    return true;
}
} // namespace deck
