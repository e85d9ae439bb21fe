// The Deck II's boot loader: the chunked messages 0x500000A (pack header), 0x500000C (block) and
// 0x500000B (end of pack) with which a host loads data files into the mixer. It checks every
// message, answers each with an acknowledgement and keeps every pack it received whole.
//
//   header 0x500000A, 16 bytes: ID, Mark, blocks (u16), size (u32), base (u32), sum (u16),
//                               header sum (u16: the sum of the 14 bytes before it)
//   block  0x500000C, 1026 bytes: 1024 bytes of the file, then their sum (u16)
//   end    0x500000B, 4 bytes:   blocks (u16), 55 55
// Numbers are little-endian and sums modulo 65536. A header starts a pack (dropping one in
// progress); it is refused unless blocks = (size + 1023) / 1024. A block is refused before a
// header and beyond the announced count; an end unless its count is the header's and every block
// came, and unless the first `size` bytes sum to the header's sum. A refused message drops the
// pack in progress, so the host begins again with a header.
//
// Answer to each message: a message with the same command and 12 data bytes: the command (u32),
// four zero bytes, then the acknowledgement word (u32): status << 16 | the command's low byte
// (10 header, 12 block, 11 end); status 1 accepted, 2 refused.
//
// Not thread-safe: DeckDevice calls it with its own lock held.
#pragma once

#include <cstdint>
#include <vector>

#include "deck/DeckFrames.h"

namespace deck
{
inline constexpr std::uint32_t kBootHeader = 0x500000A;
inline constexpr std::uint32_t kBootEnd = 0x500000B;
inline constexpr std::uint32_t kBootBlock = 0x500000C;
inline constexpr std::uint16_t kBootAccepted = 1;
inline constexpr std::uint16_t kBootRefused = 2;

bool isBootCommand (std::uint32_t command);

struct BootKnobs
{
    // No acknowledgements; messages are still checked and packs kept.
    bool silent = false;
    // The boot message of this index (0-based over headers, blocks and ends in arrival order,
    // counted from setKnobs; -1 none) is not taken, drops the pack in progress and is answered
    // with `refuseStatus`.
    std::int32_t refuseMessage = -1;
    std::uint16_t refuseStatus = kBootRefused;
    // The first this many acknowledgements each follow an answer of only 8 data bytes (command
    // and four zero bytes, no acknowledgement word).
    int shortAcknowledgements = 0;
};

// One pack the mixer received whole and checked.
struct BootImage
{
    std::uint8_t id = 0;
    std::uint8_t mark = 0;
    std::uint32_t base = 0;
    Bytes data; // exactly the announced size

    bool operator== (const BootImage&) const = default;
};

class DeckBoot
{
public:
    // Sets the knobs and starts counting boot messages from 0 again.
    void setKnobs (const BootKnobs& newKnobs);

    // Takes one boot message; returns the data of its answers in order (each to be sent with
    // `command`): none when silent, an 8-byte answer before a short-acknowledged one.
    std::vector<Bytes> take (std::uint32_t command, ByteView data);

    const std::vector<BootImage>& images() const { return completed; }
    std::size_t refusals() const { return refused; } // messages refused, also while silent

private:
    bool accepts (std::uint32_t command, ByteView data);
    bool acceptsHeader (ByteView data);
    bool acceptsBlock (ByteView data);
    bool acceptsEnd (ByteView data);

    struct Pack
    {
        BootImage image;
        std::uint16_t blocks = 0;
        std::uint32_t size = 0;
        std::uint16_t sum = 0;
        std::uint16_t received = 0;
    };

    BootKnobs knobs;
    std::int64_t messagesSeen = 0;
    bool packOpen = false;
    Pack pack;
    std::vector<BootImage> completed;
    std::size_t refused = 0;
};
} // namespace deck
