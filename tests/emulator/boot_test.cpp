// The emulated mixer's boot loader, driven through DeckDevice with the host's chunked messages:
// what it acknowledges, what it refuses and what it keeps, and its knobs.
#include <gtest/gtest.h>

#include <algorithm>

#include "byte_lists.h"
#include "deck_bench.h"

namespace
{
using deck::Bytes;
using emulator_testing::Bench;
using testing_support::join;
using testing_support::le32;

// A boot message, or an answer: command and data.
using Message = std::pair<std::uint32_t, Bytes>;
using Messages = std::vector<Message>;

// Low byte first, bits above 16 dropped: 0x0401 gives 01 04.
Bytes le16 (std::uint32_t v)
{
    return { static_cast<std::uint8_t> (v), static_cast<std::uint8_t> (v >> 8) };
}

// Adds the first `count` bytes, which must not exceed the size, and keeps the low 16 bits: 1024
// bytes of 0xFF add up to 0x3FC00 and give 0xFC00.
std::uint32_t sum (const Bytes& bytes, std::size_t count)
{
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += bytes[i];
    return total & 0xFFFF;
}

// A header whose header sum is right for its other 14 bytes.
Bytes header (std::uint8_t id, std::uint8_t mark, std::uint32_t blocks, std::uint32_t size, std::uint32_t base,
              std::uint32_t fileSum)
{
    // 1 + 1 + 2 + 4 + 4 + 2 = 14 bytes; the sum over them makes 16. For the three-byte example
    // they add up to 1 + 2 + 1 + 3 + 8 + 6 = 21, sent as 15 00.
    auto out = join ({ { id, mark }, le16 (blocks), le32 (size), le32 (base), le16 (fileSum) });
    return join ({ out, le16 (sum (out, out.size())) });
}

// The header, blocks and end with which a host sends `file`.
Messages pack (const Bytes& file, std::uint8_t id = 1, std::uint8_t mark = 2, std::uint32_t base = 0x08000000)
{
    // Rounded up: 1024 bytes make one block, 1025 make two, and an empty file makes none.
    const auto blocks = static_cast<std::uint32_t> ((file.size() + 1023) / 1024);
    Messages out { { deck::kBootHeader, header (id, mark, blocks, static_cast<std::uint32_t> (file.size()), base,
                                                sum (file, file.size())) } };
    for (std::size_t at = 0; at < file.size(); at += 1024)
    {
        // A block goes out at full length, the last one filled up with zeros, and its sum covers
        // the filling too. With the two sum bytes a block message has 1026 bytes.
        Bytes block (1024, 0);
        std::copy (file.begin() + static_cast<std::ptrdiff_t> (at),
                   file.begin() + static_cast<std::ptrdiff_t> (std::min (file.size(), at + 1024)), block.begin());
        out.push_back ({ deck::kBootBlock, join ({ block, le16 (sum (block, 1024)) }) });
    }
    out.push_back ({ deck::kBootEnd, join ({ le16 (blocks), { 0x55, 0x55 } }) });
    return out;
}

const Bytes kThreeBytes { 1, 2, 3 };

void send (Bench& bench, const Messages& messages)
{
    for (const auto& [command, data] : messages)
        bench.host (command, deck::kWrite, data);
}

Messages answers (const Bench& bench)
{
    Messages out;
    for (auto& reply : bench.replies())
        out.push_back ({ reply.command, std::move (reply.data) });
    return out;
}

// Three little-endian words: the command, zero, then the status in the upper half with the
// command's low byte below it. Status 1 for 0x500000A makes the last word 0x0001000A; the refusals
// expected below carry 2 there unless a test chooses another status.
Message ack (std::uint32_t command, std::uint32_t status = 1)
{
    return { command, join ({ le32 (command), le32 (0), le32 ((status << 16) | (command & 0xFF)) }) };
}

// The first two words of an acknowledgement without the status word, so 8 bytes instead of 12.
Message shortAnswer (std::uint32_t command)
{
    return { command, join ({ le32 (command), le32 (0) }) };
}

// The answers a sound mixer gives to `messages`: every one accepted.
Messages accepted (const Messages& messages)
{
    Messages out;
    for (const auto& message : messages)
        out.push_back (ack (message.first));
    return out;
}

// i * 7 alone repeats every 256 bytes; adding i / 256 shifts each further run, so bytes 0, 256 and
// 1024 are 0, 1 and 4. Swapped or repeated blocks therefore show up when the images are compared,
// which a plain sum would miss.
Bytes pattern (std::size_t size)
{
    Bytes out (size);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<std::uint8_t> (i * 7 + i / 256);
    return out;
}
} // namespace

TEST (DeckBoot, AcknowledgesAndKeepsTheExamplePackUncompressedWhateverTheSwitch)
{
    const Messages example {
        { deck::kBootHeader, { 0x01, 0x02, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x06, 0x00, 0x15, 0x00 } },
        { deck::kBootBlock, join ({ kThreeBytes, Bytes (1021, 0), { 0x06, 0x00 } }) },
        { deck::kBootEnd, { 0x01, 0x00, 0x55, 0x55 } },
    };
    // The example is written out byte by byte, so a mistake in pack() stops the test here instead
    // of passing as a fault of the mixer.
    ASSERT_EQ (pack (kThreeBytes), example) << "the tests' own pack builder";
    for (const bool compression : { false, true })
    {
        SCOPED_TRACE (compression);
        Bench bench;
        bench.device.setCompression (compression);
        send (bench, example);
        EXPECT_EQ (answers (bench), (Messages { ack (0x500000A), ack (0x500000C), ack (0x500000B) }));
        // The image has the three bytes announced in the header; the 1021 zeros that filled the
        // block are cut off.
        EXPECT_EQ (bench.device.bootImages(),
                   (std::vector<deck::BootImage> { { .id = 1, .mark = 2, .base = 0x08000000, .data = kThreeBytes } }));
        EXPECT_EQ (bench.device.bootRefusals(), 0u);
        EXPECT_EQ (bench.device.receivedCount(), 3u);
    }
}

TEST (DeckBoot, KeepsPacksOfSeveralBlocksInOrderOfCompletion)
{
    Bench bench;
    // Both sides of the block limit: the second block of the first pack holds one file byte, while
    // the second pack fills its single block exactly.
    const auto twoBlocks = pattern (1025);
    const auto oneFullBlock = pattern (1024);
    const auto first = pack (twoBlocks, 3, 4, 0x20000000);
    const auto second = pack (oneFullBlock, 5, 6, 0x1F);
    ASSERT_EQ (first.size(), 4u);
    send (bench, first);
    send (bench, second);

    auto expected = accepted (first);
    for (const auto& answer : accepted (second))
        expected.push_back (answer);
    EXPECT_EQ (answers (bench), expected);
    EXPECT_EQ (bench.device.bootImages(),
               (std::vector<deck::BootImage> { { .id = 3, .mark = 4, .base = 0x20000000, .data = twoBlocks },
                                               { .id = 5, .mark = 6, .base = 0x1F, .data = oneFullBlock } }));
}

TEST (DeckBoot, RefusesMessagesThatFailACheckAndKeepsNoImage)
{
    const auto good = pack (kThreeBytes);
    const auto& [headerCommand, goodHeader] = good[0];
    const auto& [blockCommand, goodBlock] = good[1];
    const auto& [endCommand, goodEnd] = good[2];
    const auto twoBlocks = pack (pattern (1025));

    // Each copy differs from the good message in a single spot: the high byte of the header sum,
    // the low byte of the block sum, the last 55 of the end.
    auto badHeaderSum = goodHeader;
    badHeaderSum[15] ^= 1;
    auto badBlockSum = goodBlock;
    badBlockSum[1024] ^= 1;
    auto endNot55 = goodEnd;
    endNot55[3] = 0x54;

    struct Case
    {
        const char* name;
        Messages messages;
        std::vector<std::uint32_t> statuses; // of the answers, in order
    };
    // One status per message, in the same order. Headers built with header() have a right header
    // sum, so the block count or file sum is what fails. A wrong file sum shows only at the end,
    // hence 1, 1, 2. After a refusal even good blocks and ends get 2, because no pack is open any
    // more.
    const std::vector<Case> cases {
        { "bad header sum", { { headerCommand, badHeaderSum } }, { 2 } },
        { "header of 15 bytes", { { headerCommand, Bytes (goodHeader.begin(), goodHeader.end() - 1) } }, { 2 } },
        { "block count not fitting the size", { { headerCommand, header (1, 2, 2, 3, 0, 6) } }, { 2 } },
        { "bad block sum", { good[0], { blockCommand, badBlockSum } }, { 1, 2 } },
        { "block of 1025 bytes", { good[0], { blockCommand, Bytes (goodBlock.begin(), goodBlock.end() - 1) } }, { 1, 2 } },
        { "block before a header", { good[1] }, { 2 } },
        { "more blocks than announced", { good[0], good[1], good[1] }, { 1, 1, 2 } },
        { "a refusal drops the pack", { good[0], { blockCommand, badBlockSum }, good[1], good[2] }, { 1, 2, 2, 2 } },
        { "end with a wrong count", { good[0], good[1], { endCommand, { 0x02, 0x00, 0x55, 0x55 } } }, { 1, 1, 2 } },
        { "end before every block came", { twoBlocks[0], twoBlocks[1], twoBlocks[3] }, { 1, 1, 2 } },
        { "end without 55 55", { good[0], good[1], { endCommand, endNot55 } }, { 1, 1, 2 } },
        { "end of 5 bytes", { good[0], good[1], { endCommand, join ({ goodEnd, { 0x55 } }) } }, { 1, 1, 2 } },
        { "end without a header", { good[2] }, { 2 } },
        { "wrong file sum", { { headerCommand, header (1, 2, 1, 3, 0x08000000, 7) }, good[1], good[2] }, { 1, 1, 2 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bench bench;
        send (bench, c.messages);
        Messages expected;
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            expected.push_back (ack (c.messages[i].first, c.statuses[i]));
        EXPECT_EQ (answers (bench), expected);
        EXPECT_TRUE (bench.device.bootImages().empty());
        // Each status 2 counts as one refusal, including those that merely follow from a dropped
        // pack.
        EXPECT_EQ (bench.device.bootRefusals(),
                   static_cast<std::size_t> (std::count (c.statuses.begin(), c.statuses.end(), 2u)));
    }
}

TEST (DeckBoot, OnlyChunkedWritesInNormalModeReachTheBootLoader)
{
    const auto messages = pack (kThreeBytes);
    Bench bench;
    // Three ways past the boot loader: a request instead of a write, a direct frame instead of
    // chunks, and a whole good pack sent after 0x30013 has taken the mixer out of normal mode.
    // They are ignored, not refused, so the refusal count stays 0 as well.
    bench.host (deck::kBootHeader, deck::kRequest, messages[0].second);
    bench.device.receiveFromHost (deck::buildDirectFrame (deck::kBootHeader, messages[0].second, deck::kWrite));
    bench.host (0x30013, deck::kWrite);
    send (bench, messages);
    EXPECT_TRUE (bench.sent.empty());
    EXPECT_TRUE (bench.device.bootImages().empty());
    EXPECT_EQ (bench.device.bootRefusals(), 0u);
}

TEST (DeckBoot, SilenceKeepsCheckingAndStoring)
{
    Bench bench;
    bench.device.setBootKnobs ({ .silent = true });
    send (bench, pack (kThreeBytes));
    // The first pack has ended, so this block has no header before it. Its refusal can be seen in
    // the count alone.
    send (bench, { pack (kThreeBytes)[1] });
    EXPECT_TRUE (bench.sent.empty());
    EXPECT_EQ (bench.device.bootImages().size(), 1u);
    EXPECT_EQ (bench.device.bootRefusals(), 1u);
}

TEST (DeckBoot, RefusesTheChosenMessageWithTheChosenStatus)
{
    const auto messages = pack (kThreeBytes);
    struct Case
    {
        std::int32_t index;
        std::uint16_t status;
        Messages answers;
        std::size_t images;
    };
    // The chosen status goes to the chosen message alone; later ones get 2 since the pack is gone,
    // as in 1, 7, 2 for index 1. Index 2 refuses the end, so no image is kept although all the
    // data was good. Index 3 lies past the three messages and changes nothing.
    for (const auto& c : { Case { 0, 2, { ack (0x500000A, 2), ack (0x500000C, 2), ack (0x500000B, 2) }, 0 },
                           Case { 1, 7, { ack (0x500000A), ack (0x500000C, 7), ack (0x500000B, 2) }, 0 },
                           Case { 2, 2, { ack (0x500000A), ack (0x500000C), ack (0x500000B, 2) }, 0 },
                           Case { 3, 2, accepted (messages), 1 } })
    {
        SCOPED_TRACE (c.index);
        Bench bench;
        bench.device.setBootKnobs ({ .refuseMessage = 5, .refuseStatus = c.status });
        bench.device.setBootKnobs ({ .refuseMessage = c.index, .refuseStatus = c.status }); // counts from here
        send (bench, messages);
        EXPECT_EQ (answers (bench), c.answers);
        EXPECT_EQ (bench.device.bootImages().size(), c.images);
    }
}

TEST (DeckBoot, ShortAnswersGoBeforeTheFirstAcknowledgements)
{
    Bench bench;
    bench.device.setBootKnobs ({ .shortAcknowledgements = 2 });
    const auto messages = pack (kThreeBytes);
    send (bench, messages);
    // The short answer comes in addition to the full one, not in its place: three messages give
    // five answers, and the end, being third, gets its acknowledgement alone.
    EXPECT_EQ (answers (bench), (Messages { shortAnswer (0x500000A), ack (0x500000A), shortAnswer (0x500000C),
                                            ack (0x500000C), ack (0x500000B) }));
    EXPECT_EQ (bench.device.bootImages().size(), 1u);
}
