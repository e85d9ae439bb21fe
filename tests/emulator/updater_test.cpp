// The emulated mixer's firmware updater on its own: what it answers and what it stores.
#include <gtest/gtest.h>

#include "deck/DeckUpdater.h"

namespace
{
using deck::Bytes;

const Bytes ack { 0xF0, 0x7E, 0x48, 0x03, 0x7F, 0xF7 };
const Bytes again { 0xF0, 0x7E, 0x48, 0x03, 0x00, 0xF7 };

// A data packet of packet size 1 carrying the byte b: nibbles, checksum, F7.
Bytes packet (std::uint8_t index, std::uint8_t b)
{
    // The byte travels as two nibbles and their sum as two more, so each stays below 0x80: 0xAB
    // gives 0x0A and 0x0B, sum 0x15, sent as 0x01 and 0x05.
    const std::uint8_t hi = b >> 4, lo = b & 0x0F;
    const unsigned sum = hi + lo;
    return { 0xF0, 0x7E, 0x48, 0x04, index, hi, lo, static_cast<std::uint8_t> (sum >> 4),
             static_cast<std::uint8_t> (sum & 0x0F), 0xF7 };
}

Bytes header (std::uint8_t bytes, std::uint8_t packets)
{
    // Seven zeros before each count put the byte count at position 11 and the packet count at
    // position 19 of 21 bytes.
    Bytes m { 0xF0, 0x7E, 0x48, 0x02 };
    m.insert (m.end(), 7, 0);
    m.push_back (bytes);
    m.insert (m.end(), 7, 0);
    m.push_back (packets);
    m.push_back (0xF7);
    return m;
}
} // namespace

TEST (DeckUpdater, AnswersTheDialogueAndStoresTheSectionUnderItsPhase)
{
    deck::DeckUpdater updater;
    updater.setKnobs ({ .packetSize = 1 });
    const auto answer = updater.take (Bytes { 0xF0, 0x7E, 0x48, 0x01, 0xF7 });
    ASSERT_EQ (answer.size(), 1u);
    ASSERT_EQ (answer[0].size(), 39u);
    // The packet size set in the knobs comes back at position 37.
    EXPECT_EQ (answer[0][37], 1);

    EXPECT_EQ (updater.take (Bytes { 0xF0, 0x7E, 0x48, 0x7F, 0x10, 0xF7 }),
               (std::vector<Bytes> { { 0xF0, 0x7E, 0x48, 0x7F, 0x10, 0x00, 0xF7 } }));
    EXPECT_EQ (updater.take (header (2, 2)), std::vector<Bytes> { ack });
    EXPECT_EQ (updater.take (packet (0, 0xAB)), std::vector<Bytes> { ack });

    struct Case { const char* name; Bytes message; };
    auto badSum = packet (1, 0xCD);
    // Position 8 is the low checksum nibble: 0x0C + 0x0D is 0x19, so the 9 becomes an 8.
    badSum[8] ^= 1;
    auto shortPacket = packet (1, 0xCD);
    // Dropping position 6 leaves nine bytes instead of ten, with the F7 still at the end.
    shortPacket.erase (shortPacket.begin() + 6);
    for (const auto& c : { Case { "wrong index", packet (0, 0xCD) }, Case { "bad checksum", badSum },
                           Case { "wrong length", shortPacket } })
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (updater.take (c.message), std::vector<Bytes> { again });
    }
    // None of the three refusals moved the expected index on, so the right packet 1 is still
    // taken.
    EXPECT_EQ (updater.take (packet (1, 0xCD)), std::vector<Bytes> { ack });
    EXPECT_EQ (updater.take (Bytes { 0xF0, 0x7E, 0x48, 0x05, 0x7B, 0xF7 }), std::vector<Bytes> { ack });
    EXPECT_TRUE (updater.take (Bytes { 0xF0, 0x7E, 0x48, 0x09, 0xF7 }).empty());

    EXPECT_TRUE (updater.isFinished());
    // The key is the 0x10 of the phase start, and the bytes are joined again from their nibbles.
    EXPECT_EQ (updater.images(), (std::map<std::uint8_t, Bytes> { { 0x10, { 0xAB, 0xCD } } }));
}

TEST (DeckUpdater, ASectionEndBeforeAllBytesIsNotAcknowledged)
{
    deck::DeckUpdater updater;
    updater.setKnobs ({ .packetSize = 1 });
    updater.take (Bytes { 0xF0, 0x7E, 0x48, 0x7F, 0x00, 0xF7 });
    // Two bytes are announced and one arrives, so the section end gets a repeat request and
    // nothing is stored.
    updater.take (header (2, 2));
    updater.take (packet (0, 0x12));
    EXPECT_EQ (updater.take (Bytes { 0xF0, 0x7E, 0x48, 0x05, 0x7B, 0xF7 }), std::vector<Bytes> { again });
    EXPECT_TRUE (updater.images().empty());
}
