// The mixer's frame builder and reader against the protocol's byte examples.
#include <gtest/gtest.h>

#include "byte_lists.h"
#include "deck/DeckFrames.h"

namespace
{
using testing_support::nibbles;
using testing_support::join;
using deck::Bytes;

// Checks the building and reading of both frame kinds, in part against literal bytes, so that a
// mistake shared by builder and reader still shows. buildPayload() puts command and data length
// ahead of the data and buildChunkFrames() cuts the result into nibble-coded frames;
// parseChunkFrame(), ChunkAssembler and parsePayload() undo this in reverse order. Direct frames
// skip the payload layer and carry a checksum instead. The data from sequence() rise by 7 modulo
// 256 from byte to byte, so a shifted or swapped chunk changes the result.
Bytes sequence (std::size_t count)
{
    Bytes out (count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t> (i * 7);
    return out;
}

TEST (DeckFrames, RequestForTheSoftStateIsOneChunkOfThirtyBytes)
{
    // Eight signature bytes, the tag, payload length and offset in two bytes each, 16 nibbles and
    // F7 make 30. The first eight nibbles join to 00 01 00 13, the command with its high byte
    // first; the other eight are a data length of 0.
    const Bytes expected { 0xF0, 0x21, 0x25, 0x7E, 0x4A, 0x55, 0x53, 0x48, 0x11, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x01, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 };
    const auto frames = deck::buildChunkFrames (deck::buildPayload (0x10013, {}), 17);
    ASSERT_EQ (frames.size(), 1u);
    EXPECT_EQ (frames[0], expected);

    const auto chunk = deck::parseChunkFrame (expected);
    ASSERT_TRUE (chunk);
    EXPECT_EQ (chunk->tag, 17);
    EXPECT_EQ (chunk->payloadLength, 8u);
    EXPECT_EQ (chunk->offset, 0u);
    const auto payload = deck::parsePayload (chunk->bytes);
    ASSERT_TRUE (payload);
    EXPECT_EQ (payload->command, 0x10013u);
    EXPECT_TRUE (payload->data.empty());
}

TEST (DeckFrames, FirmwareProbeIsTheSixteenByteDirectFrame)
{
    const Bytes expected { 0xF0, 0x21, 0x25, 0x7E, 0x49, 0x55, 0x53, 0x48,
                           0x11, 0x12, 0x00, 0x00, 0x00, 0x02, 0x0C, 0xF7 };
    EXPECT_EQ (deck::buildDirectFrame (0x12000000, {}), expected);

    const auto frame = deck::parseDirectFrame (expected);
    ASSERT_TRUE (frame);
    EXPECT_EQ (frame->tag, 0x11);
    EXPECT_EQ (frame->command, 0x12000000u);
    EXPECT_TRUE (frame->data.empty());
    EXPECT_TRUE (frame->checksumOk);
}

TEST (DeckFrames, DirectFrameWithDataRoundTripsAndChecksTheSum)
{
    // 0x00 and 0xFF cover both ends of the nibble range. Three data bytes add six nibbles to the
    // 16 bytes of an empty frame, 22 in all.
    const Bytes data { 0x00, 0xFF, 0x5A };
    auto frame = deck::buildDirectFrame (0x01020304, data);
    ASSERT_EQ (frame.size(), 2 * data.size() + 16);
    const auto read = deck::parseDirectFrame (frame);
    ASSERT_TRUE (read);
    EXPECT_EQ (read->command, 0x01020304u);
    EXPECT_EQ (read->data, data);
    EXPECT_TRUE (read->checksumOk);

    // The byte before F7 is the low checksum nibble. Flipping its lowest bit keeps it within 0 to
    // 15, so the frame still parses and only checksumOk turns false; a caller has to look at that
    // flag.
    frame[frame.size() - 2] ^= 0x01;
    const auto spoiled = deck::parseDirectFrame (frame);
    ASSERT_TRUE (spoiled);
    EXPECT_FALSE (spoiled->checksumOk);

    // A top byte of 0x80 breaks the seven-bit limit on bytes between F0 and F7, so the builder
    // returns an empty frame in place of an invalid one.
    EXPECT_TRUE (deck::buildDirectFrame (0x80000000, {}).empty()) << "command bytes travel unmasked";
}

TEST (DeckFrames, OneChunkReplyOfTheSoftStateProbe)
{
    // Length 0x0A counts the whole payload: four command bytes, high byte first, then the data
    // length 2, low byte first, then the two data bytes. The two numbers use opposite byte orders.
    const Bytes frame = join ({ { 0xF0, 0x21, 0x25, 0x7E, 0x4A, 0x55, 0x53, 0x48, 0x11, 0x0A, 0x00, 0x00, 0x00 },
                                  nibbles ({ 0x00, 0x01, 0x00, 0x13, 0x02, 0x00, 0x00, 0x00, 0xAB, 0xCD }),
                                  { 0xF7 } });
    EXPECT_EQ (deck::buildChunkFrames (deck::buildPayload (0x10013, Bytes { 0xAB, 0xCD })), std::vector<Bytes> { frame });
    const auto chunk = deck::parseChunkFrame (frame);
    ASSERT_TRUE (chunk);
    const auto payload = deck::parsePayload (chunk->bytes);
    ASSERT_TRUE (payload);
    EXPECT_EQ (payload->command, 0x10013u);
    EXPECT_EQ (payload->data, (Bytes { 0xAB, 0xCD }));
}

TEST (DeckFrames, ChunksSplitAt183PayloadBytesWithSevenBitLengthAndOffset)
{
    const auto single = deck::buildChunkFrames (sequence (183));
    ASSERT_EQ (single.size(), 1u);
    // 183 bytes become 366 nibbles; with the 13 head bytes and F7 that is 380.
    EXPECT_EQ (single[0].size(), 378u + 2);

    const auto two = deck::buildChunkFrames (sequence (184));
    ASSERT_EQ (two.size(), 2u);
    // The second chunk starts at offset 183, sent as two seven-bit parts with the low one first:
    // 183 = 1 * 128 + 55, hence 0x37 and 0x01.
    EXPECT_EQ (two[1][11], 0x37);
    EXPECT_EQ (two[1][12], 0x01);
    EXPECT_EQ (two[1].size(), 13u + 2 + 1);

    const auto split = deck::buildChunkFrames (sequence (200));
    ASSERT_EQ (split.size(), 2u);
    for (const auto& frame : split)
    {
        // Both frames give the length of the whole payload, 200 = 1 * 128 + 72, and not the size
        // of their own piece, so the first one already tells how much is to come.
        EXPECT_EQ (frame[9], 0x48);
        EXPECT_EQ (frame[10], 0x01);
    }
}

TEST (DeckFrames, PresetBlockTravelsInThreeChunksAndJoinsAgain)
{
    const auto data = sequence (466);
    const auto frames = deck::buildChunkFrames (deck::buildPayload (0x10, data));
    ASSERT_EQ (frames.size(), 3u);

    deck::ChunkAssembler assembler;
    std::vector<deck::ChunkAssembler::Result> results;
    for (const auto& frame : frames)
    {
        const auto chunk = deck::parseChunkFrame (frame);
        ASSERT_TRUE (chunk);
        results.push_back (assembler.add (*chunk));
    }
    using R = deck::ChunkAssembler::Result;
    // Only the chunk that fills the payload reports complete, and take() fetches the joined
    // message after that.
    EXPECT_EQ (results, (std::vector<R> { R::incomplete, R::incomplete, R::complete }));
    const auto message = assembler.take();
    EXPECT_EQ (message.tag, deck::kRequestTag);
    const auto payload = deck::parsePayload (message.payload);
    ASSERT_TRUE (payload);
    EXPECT_EQ (payload->command, 0x10u);
    EXPECT_EQ (payload->data, data);
}

TEST (DeckFrames, AssemblerRefusesGapsAndRestartsOnAFirstChunk)
{
    using R = deck::ChunkAssembler::Result;
    const auto frames = deck::buildChunkFrames (deck::buildPayload (0x10, sequence (466)));
    const auto chunk = [&] (std::size_t i) { return *deck::parseChunkFrame (frames[i]); };

    deck::ChunkAssembler assembler;
    EXPECT_EQ (assembler.add (chunk (0)), R::incomplete);
    // Offset 183 is due next, but chunk 2 starts at 366. The refusal also drops chunk 0, which is
    // why chunk 1 is refused afterwards although it would have fitted.
    EXPECT_EQ (assembler.add (chunk (2)), R::refused) << "a missing middle chunk";
    EXPECT_EQ (assembler.add (chunk (1)), R::refused) << "nothing is being joined any more";

    EXPECT_EQ (assembler.add (chunk (0)), R::incomplete);
    // Offset 0 is accepted in the middle of a message and discards what was gathered, so a sender
    // can start over without any reset call.
    EXPECT_EQ (assembler.add (chunk (0)), R::incomplete) << "a new first chunk starts again";
    EXPECT_EQ (assembler.add (chunk (1)), R::incomplete);
    EXPECT_EQ (assembler.add (chunk (2)), R::complete);
}

TEST (DeckFrames, MalformedFramesAreRefused)
{
    const auto good = deck::buildChunkFrames (deck::buildPayload (0x11, Bytes { 1, 2, 3 }))[0];
    const auto direct = deck::buildDirectFrame (0x12000000, {});
    struct Case
    {
        const char* what;
        Bytes frame;
    };
    // Both helpers take the frame by value, so good and direct stay intact for the cases that
    // follow.
    auto with = [] (Bytes frame, std::size_t at, std::uint8_t value) { frame[at] = value; return frame; };
    auto without = [] (Bytes frame, std::size_t at) { frame.erase (frame.begin() + static_cast<long> (at)); return frame; };
    // The good payload is 8 + 3 = 11 bytes, 22 nibbles from byte 13 on. Removing one leaves 21,
    // 0x10 is one above the largest nibble, and a length of 2 is less than the 11 bytes present.
    // Twelve bytes stop one short of the head.
    const std::vector<Case> chunkCases {
        { "other signature", with (good, 2, 0x26) },
        { "no closing F7", without (good, good.size() - 1) },
        { "odd nibble count", without (good, 13) },
        { "nibble of 16", with (good, 13, 0x10) },
        { "bytes past the payload length", with (good, 9, 0x02) },
        { "head only, cut short", Bytes (good.begin(), good.begin() + 12) },
    };
    for (const auto& c : chunkCases)
        EXPECT_FALSE (deck::parseChunkFrame (c.frame)) << c.what;

    // These give no frame at all, unlike a wrong sum. The second case ends right after the
    // command, and the third has three nibbles before F7.
    const std::vector<Case> directCases {
        { "chunk signature", with (direct, 4, 0x4A) },
        { "no checksum", Bytes { 0xF0, 0x21, 0x25, 0x7E, 0x49, 0x55, 0x53, 0x48, 0x11, 0x12, 0x00, 0x00, 0x00, 0xF7 } },
        { "odd nibble count", join ({ Bytes (direct.begin(), direct.end() - 1), { 0x01, 0xF7 } }) },
        { "command byte of 0x80", with (direct, 9, 0x80) },
    };
    for (const auto& c : directCases)
        EXPECT_FALSE (deck::parseDirectFrame (c.frame)) << c.what;

    EXPECT_FALSE (deck::parsePayload (Bytes { 0, 0, 0, 0x11, 3, 0, 0, 0, 1, 2 })) << "length field says 3, 2 follow";
    EXPECT_FALSE (deck::parsePayload (Bytes { 0, 0, 0, 0x11, 0, 0, 0 })) << "shorter than its head";
}

TEST (DeckFrames, UpdaterDialectIsRecognisedByItsHead)
{
    // The first three bytes, F0 7E 48, decide. The last case stops before the third.
    EXPECT_TRUE (deck::isUpdaterMessage (Bytes { 0xF0, 0x7E, 0x48, 0x01, 0xF7 }));
    EXPECT_FALSE (deck::isUpdaterMessage (Bytes { 0xF0, 0x21, 0x25, 0x7E, 0x49 }));
    EXPECT_FALSE (deck::isUpdaterMessage (Bytes { 0xF0, 0x7E }));
}
} // namespace
