// The emulated mixer's behaviour, with a sink in place of its ports: what it answers, what it
// applies, what it records, and its knobs.
#include <gtest/gtest.h>

#include "byte_lists.h"
#include "deck/DeckLzo.h"
#include "deck_bench.h"

namespace
{
using emulator_testing::Bench;
using testing_support::le32;
using deck::Bytes;

// A complete frame handed to receiveFromHost as it stands, past the frame builders that
// Bench::host uses. In normal mode it is answered by one frame, command 0x10013 with empty data.
const Bytes kSoftStateRequest { 0xF0, 0x21, 0x25, 0x7E, 0x4A, 0x55, 0x53, 0x48, 0x11, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0x00, 0x01, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 };
// Recorded with direct framing as command 0x12000000. The byte at index 14 is its checksum:
// changing that one byte is enough to have the frame refused.
const Bytes kFirmwareProbe { 0xF0, 0x21, 0x25, 0x7E, 0x49, 0x55, 0x53, 0x48, 0x11, 0x12, 0x00, 0x00, 0x00, 0x02, 0x0C, 0xF7 };

TEST (DeckDevice, AnswersTheHandshakeRequests)
{
    Bench bench;
    bench.device.receiveFromHost (kSoftStateRequest);
    bench.host (0x10, deck::kRequest);
    bench.host (0x11, deck::kRequest);

    // replies() joins chunks back into messages, so it counts three answers where bench.sent holds
    // five frames.
    const auto replies = bench.replies();
    ASSERT_EQ (replies.size(), 3u);
    EXPECT_EQ (replies[0].command, 0x10013u);
    EXPECT_TRUE (replies[0].data.empty());
    EXPECT_EQ (replies[1].command, 0x10u);
    const auto preset = bench.device.state().preset;
    EXPECT_EQ (replies[1].data, Bytes (preset.begin(), preset.end()));
    EXPECT_EQ (replies[2].command, 0x11u);
    EXPECT_EQ (replies[2].data.size(), deck::kGlobalSize);
    EXPECT_EQ (bench.sent.size(), 1u + 3 + 1) << "the preset block takes three chunks";
    // Answers carry at index 8 the same value that both host frames above have there.
    for (const auto& frame : bench.sent)
        EXPECT_EQ (frame[8], 0x11);
}

TEST (DeckDevice, AnswersAnElementRequestWithItsNotice)
{
    Bench bench;
    // The write itself brings no answer, so the single reply counted below can come only from the
    // request after it.
    bench.host (0x20b0010, deck::kWrite, deck::floatBytes (-6.f));
    bench.host (0x20b0010, deck::kRequest);
    bench.host (0x70010, deck::kRequest); // unknown: no answer
    const auto replies = bench.replies();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0].command, 0x20b0010u);
    EXPECT_EQ (replies[0].data, deck::floatBytes (-6.f));
}

TEST (DeckDevice, NormalFirmwareLeavesTheFirmwareProbeUnanswered)
{
    Bench bench;
    bench.device.receiveFromHost (kFirmwareProbe);
    EXPECT_TRUE (bench.sent.empty());
    ASSERT_EQ (bench.device.receivedCount(), 1u);
    // Copied out by value, so it stays valid even if received() returns a temporary list.
    const auto probe = bench.device.received()[0];
    EXPECT_EQ (probe.framing, deck::Framing::direct);
    EXPECT_EQ (probe.command, 0x12000000u);
}

// A mixer that keeps no record (it runs all day) still answers, applies and tells its listener.
TEST (DeckDevice, WithoutARecordStillAnswersAppliesAndTellsItsListener)
{
    Bench bench;
    // One message is recorded first, so that the drop to zero below shows that turning the record
    // off also discards what it already held.
    bench.host (0x10, deck::kRequest);
    ASSERT_EQ (bench.device.receivedCount(), 1u);
    std::vector<std::uint32_t> heard;
    bench.device.setReceiveListener ([&heard] (const deck::ReceivedMessage& m) { heard.push_back (m.command); });
    bench.device.setKeepsRecord (false);
    EXPECT_EQ (bench.device.receivedCount(), 0u);

    bench.host (0x20b0010, deck::kWrite, deck::floatBytes (-6.f));
    bench.host (0x20b0010, deck::kRequest);
    EXPECT_EQ (bench.device.receivedCount(), 0u);
    // The listener was set after the 0x10 request, so that one is missing here. The two entries
    // are the write and the request for the same element.
    EXPECT_EQ (heard, (std::vector<std::uint32_t> { 0x20b0010u, 0x20b0010u }));
    const auto replies = bench.replies();
    // bench.sent was not cleared: reply 0 is still the preset block from the first request, and
    // the element's answer is reply 1.
    ASSERT_EQ (replies.size(), 2u);
    EXPECT_EQ (replies[1].data, deck::floatBytes (-6.f));
}

TEST (DeckDevice, JumpToTheUpdaterWhichAnswersOnlyTheProbeWithADirectFrame)
{
    Bench bench;
    bench.host (0x30013, deck::kWrite);
    EXPECT_EQ (bench.device.mode(), deck::DeckMode::updater);

    // In normal mode both of these requests are answered, so the silence here comes from the mode
    // change alone.
    bench.device.receiveFromHost (kSoftStateRequest);
    bench.host (0x10, deck::kRequest);
    EXPECT_TRUE (bench.sent.empty()) << "the updater answers nothing of the packet protocol";

    bench.device.receiveFromHost (kFirmwareProbe);
    ASSERT_EQ (bench.sent.size(), 1u);
    EXPECT_EQ (bench.sent[0], kFirmwareProbe) << "the same direct frame, no data";

    // In updater mode a frame outside the packet protocol is still recorded, with its data being
    // the whole frame from 0xF0 to 0xF7.
    bench.device.receiveFromHost (Bytes { 0xF0, 0x7E, 0x48, 0x01, 0x02, 0xF7 });
    const auto last = bench.device.received().back();
    EXPECT_EQ (last.framing, deck::Framing::updater);
    EXPECT_EQ (last.data, (Bytes { 0xF0, 0x7E, 0x48, 0x01, 0x02, 0xF7 }));
}

TEST (DeckDevice, WritesLandAndTheResetRestoresTheDefaultPreset)
{
    Bench bench;
    bench.host (0x1090010, deck::kWrite, le32 (1));
    bench.host (0x30011, deck::kWrite, le32 (0));
    EXPECT_EQ (bench.device.state().presetInteger (0x1090010), 1u);
    EXPECT_EQ (bench.device.state().globalSwitch (0x30011), 0);

    bench.host (0x20013, deck::kWrite);
    EXPECT_EQ (bench.device.state().preset, deck::DeckState::defaultPreset());
    EXPECT_EQ (bench.device.state().globalSwitch (0x30011), 0) << "the reset touches the preset only";
    EXPECT_TRUE (bench.sent.empty()) << "writes are not echoed";
}

TEST (DeckDevice, AChangeAtItsControlsSendsItsNoticeAndTheResetSendsNothing)
{
    Bench bench;
    bench.device.setSilent (true); // a change of its own is no answer
    // The top byte of the command picks the element, here element 2 of 0x40010. The notice goes
    // out under the command without the element, and its value has the bit of that element set: 1
    // << 2 = 0x04.
    EXPECT_TRUE (bench.device.hardwareChange (0x2040010, le32 (1)));
    // One byte goes in, but the notice carries the value widened to four bytes.
    EXPECT_TRUE (bench.device.hardwareChange (0x70011, Bytes { 1 }));
    // Elements count from 0, so the last one is 3 and element 4 is refused. It sends no notice
    // either, which is why two replies are expected.
    EXPECT_FALSE (bench.device.hardwareChange (0x4090010, le32 (1))) << "muteOn has four elements";
    const auto replies = bench.replies();
    ASSERT_EQ (replies.size(), 2u);
    EXPECT_EQ (replies[0].command, 0x40010u);
    EXPECT_EQ (replies[0].data, le32 (0x04));
    EXPECT_EQ (replies[1].command, 0x70011u);
    EXPECT_EQ (replies[1].data, le32 (1));
    EXPECT_EQ (bench.device.state().globalSwitch (0x70011), 1);

    // Emptied so that the last check sees only what the reset would send.
    bench.sent.clear();
    bench.device.resetPreset();
    EXPECT_EQ (bench.device.state().preset, deck::DeckState::defaultPreset());
    EXPECT_EQ (bench.device.state().globalSwitch (0x70011), 1);
    EXPECT_TRUE (bench.sent.empty());
}

TEST (DeckDevice, RecordsEveryMessageAndTellsTheListener)
{
    Bench bench;
    std::vector<std::uint32_t> heard;
    bench.device.setReceiveListener ([&] (const deck::ReceivedMessage& m) { heard.push_back (m.command); });
    bench.host (0x20b0010, deck::kWrite, deck::floatBytes (-20.f));
    bench.device.receiveFromHost (kFirmwareProbe);

    const auto record = bench.device.received();
    ASSERT_EQ (record.size(), 2u);
    EXPECT_EQ (record[0].framing, deck::Framing::chunked);
    EXPECT_EQ (record[0].tag, 18);
    EXPECT_EQ (record[0].command, 0x20b0010u);
    EXPECT_EQ (record[0].data, deck::floatBytes (-20.f));
    EXPECT_EQ (record[1].framing, deck::Framing::direct);
    EXPECT_EQ (heard, (std::vector<std::uint32_t> { 0x20b0010, 0x12000000 }));

    bench.device.clearReceived();
    EXPECT_EQ (bench.device.receivedCount(), 0u);
}

TEST (DeckDevice, RefusesFramesItCannotRead)
{
    Bench bench;
    // Differs from the good probe in the checksum byte alone, so nothing else can cause the
    // refusal.
    auto badSum = kFirmwareProbe;
    badSum[14] = 0x0D;
    bench.device.receiveFromHost (badSum);
    bench.device.receiveFromHost (Bytes { 0xF0, 0x21, 0x25, 0xF7 });
    // The data must be long enough to fill at least three chunks, since frames[2] is used below.
    const auto frames = deck::buildChunkFrames (deck::buildPayload (0x10, Bytes (466, 1)), deck::kWrite);
    bench.device.receiveFromHost (frames[0]);
    bench.device.receiveFromHost (frames[2]); // the middle one is missing
    // One for the checksum, one for the short frame and one for the broken chunk sequence. The
    // first chunk on its own is no refusal, and the unfinished message is never recorded.
    EXPECT_EQ (bench.device.refusedCount(), 3u);
    EXPECT_EQ (bench.device.receivedCount(), 0u);
}

TEST (DeckDevice, CompressionPacksRepliesAndUnpacksWrites)
{
    Bench bench;
    bench.device.setCompression (true);
    bench.host (0x10, deck::kRequest);
    const auto replies = bench.replies();
    ASSERT_EQ (replies.size(), 1u);
    const auto preset = bench.device.state().preset;
    EXPECT_LT (replies[0].data.size(), preset.size());
    EXPECT_EQ (deck::lzoDecompress (replies[0].data, 50000), Bytes (preset.begin(), preset.end()));

    const auto packed = deck::lzoCompress (deck::floatBytes (-3.f));
    // Ends the test if packing failed, so that the dereference below always has a value.
    ASSERT_TRUE (packed);
    bench.host (0xb0010, deck::kWrite, *packed);
    EXPECT_EQ (bench.device.state().presetReal (0xb0010), -3.f);

    bench.sent.clear();
    bench.device.receiveFromHost (kSoftStateRequest); // empty data stay empty
    ASSERT_EQ (bench.replies().size(), 1u);
    EXPECT_TRUE (bench.replies()[0].data.empty());
}

TEST (DeckDevice, SilenceAndReplyFaults)
{
    Bench bench;
    bench.device.setSilent (true);
    bench.host (0x10, deck::kRequest);
    bench.host (0x110010, deck::kWrite, le32 (1));
    EXPECT_TRUE (bench.sent.empty());
    EXPECT_EQ (bench.device.state().presetInteger (0x110010), 1u) << "writes still land";
    // Answers must be back on before the loop, which counts the frames of faulty ones.
    bench.device.setSilent (false);

    struct Case
    {
        deck::ReplyFault fault;
        // Frames expected on the wire. An intact preset answer takes three; the missing chunk
        // leaves two, while the other faults spoil the answer without changing the count.
        std::size_t frames;
    };
    for (const auto& c : { Case { deck::ReplyFault::badSignature, 3 }, Case { deck::ReplyFault::truncated, 3 },
                           Case { deck::ReplyFault::missingChunk, 2 } })
    {
        // Without this the counts would add up over the cases: 3, then 6 instead of 3.
        bench.sent.clear();
        bench.device.setReplyFault (c.fault);
        bench.host (0x10, deck::kRequest);
        EXPECT_EQ (bench.sent.size(), c.frames);
        EXPECT_TRUE (bench.replies().empty()) << static_cast<int> (c.fault);
    }
}

TEST (DeckDevice, SendsNoticesAndMetersOnDemand)
{
    Bench bench;
    EXPECT_TRUE (bench.device.sendNotice (0x50011));
    EXPECT_TRUE (bench.device.sendEffectNotice (1, 2));
    std::array<float, 10> levels {};
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = -6.f * static_cast<float> (i);
    EXPECT_TRUE (bench.device.sendMeters (levels));
    // The same unknown command that gets no answer as a request. Nothing is sent, so the replies
    // stay at three.
    EXPECT_FALSE (bench.device.sendNotice (0x70010));

    const auto replies = bench.replies();
    ASSERT_EQ (replies.size(), 3u);
    EXPECT_EQ (replies[0].command, 0x50011u);
    EXPECT_EQ (replies[0].data, le32 (1));
    EXPECT_EQ (replies[1].command, 0x80010u);
    // Room for three four-byte fields, as in an effect parameter write: module, parameter and
    // value.
    EXPECT_EQ (replies[1].data.size(), 12u);
    EXPECT_EQ (replies[2].command, 0xb0011u);
    // Ten floats of four bytes. It must hold before the subspan below, which reads the last one:
    // index 9 starts at byte 36 and holds -6 * 9 = -54.
    ASSERT_EQ (replies[2].data.size(), 40u);
    EXPECT_EQ (deck::floatFromBytes (deck::ByteView (replies[2].data).subspan (36, 4)), -54.f);
}
} // namespace
