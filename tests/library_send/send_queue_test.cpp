// The send path of one device over virtual ports: chunk frames byte by byte, the queue's order
// and pace, the modes that freeze it, and what it refuses. The test drives timer 0 itself.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "QZMIDIDevice.h"
#include "lzo_codec.h"
#include "packet_protocol.h"
#include "scripted_device.h"

using library_testing::Bytes;
using library_testing::hex;
using library_testing::ScriptedDevice;

namespace
{
constexpr std::uint8_t requestTag = 17;
constexpr std::uint8_t writeTag = 18;

class SendQueue : public ::testing::Test
{
protected:
    // Queues and takes the steps away from the framework's timer, so that only step() moves the queue.
    std::int32_t queue (std::uint32_t command, const Bytes& data, std::uint8_t tag = writeTag)
    {
        const auto id = device.queueMessage (command, data.data(), data.size(), tag);
        // Has to follow the queueing, which starts the timer. The queue still counts as running
        // afterwards, so drain() can go by isQueueRunning().
        device.stopTimer (QZMIDIDevice::sendQueueTimer);
        return id;
    }

    void step() { device.timerCallback (QZMIDIDevice::sendQueueTimer); }

    // Steps until the queue is idle; returns the number of steps.
    int drain()
    {
        // A message takes one step per chunk and one more to be removed, so a one-chunk message
        // counts as 2. The limit ends the loop for a queue that is frozen by its mode and would
        // otherwise never become idle.
        int steps = 0;
        while (device.isQueueRunning() && steps < 10000)
        {
            step();
            ++steps;
        }
        return steps;
    }

    // The payload carried by a series of chunk frames, checked for the chunk layout.
    static Bytes payloadOf (const std::vector<Bytes>& frames)
    {
        Bytes payload;
        for (const auto& frame : frames)
        {
            EXPECT_EQ (Bytes (frame.begin(), frame.begin() + 8), hex ("F0 21 25 7E 4A 55 53 48"));
            EXPECT_EQ (frame.back(), 0xF7);
            // The offset is sent as two seven-bit bytes, low one first: 37 01 is 0x37 + 128 = 183.
            // It must equal what has been collected so far, so the frames have to be those of one
            // message, from its first chunk on and without a gap.
            EXPECT_EQ (frame[11] | (frame[12] << 7), static_cast<int> (payload.size()));
            // Nibble pairs start after the 13 header bytes. The bound keeps the closing F7 out: in
            // a frame of 30 bytes the last pair is at 27 and 28.
            for (std::size_t i = 13; i + 2 < frame.size(); i += 2)
                payload.push_back (static_cast<std::uint8_t> ((frame[i] << 4) | frame[i + 1]));
        }
        return payload;
    }

    // The order of these three matters. The ports must be in use before the mixer is made, and
    // device reads the mixer's identifiers when it is constructed. Destruction runs the other way,
    // so the device goes before the ports it has open.
    library_testing::VirtualPortsInUse virtualPorts;
    ScriptedDevice mixer;
    QZMIDIDevice device { mixer.inputId(), mixer.outputId() };
};
} // namespace

TEST_F (SendQueue, OpensBothVirtualPorts)
{
    EXPECT_EQ (device.getOpenStatus(), 0);
    EXPECT_EQ (device.getInputId(), juce::String (mixer.inputId()));
    EXPECT_EQ (device.getOutputId(), juce::String (mixer.outputId()));
    // Compression is on by default, which is why tests that compare plain payload bytes switch it
    // off first.
    EXPECT_TRUE (device.getCompress());
    EXPECT_EQ (device.getMode(), QZMIDIDevice::normalMode);
}

TEST_F (SendQueue, ARequestIsOneChunkOfThirtyBytes)
{
    device.setCompress (false);
    EXPECT_EQ (queue (0x10013, {}, requestTag), 0);
    step();
    // 13 header bytes, 8 payload bytes as 16 nibbles and F7 make 30. The 08 00 after the tag is
    // the payload length and the next 00 00 the offset.
    EXPECT_EQ (mixer.received(),
               std::vector<Bytes> { hex ("F0 21 25 7E 4A 55 53 48 11 08 00 00 00 00 00 00 01 00 00 01 03 00 00 00 00 00 00 00 00 F7") });
}

TEST_F (SendQueue, AnUncompressedWriteIsEightBytesLongerThanItsData)
{
    device.setCompress (false);
    queue (0x000B0010, hex ("00 00 A0 C1"));
    step();
    // The payload is 8 + 4 = 12 bytes, hence 0C 00 in the header and a frame of 13 + 24 + 1 = 38
    // bytes.
    EXPECT_EQ (mixer.received(),
               std::vector<Bytes> { hex ("F0 21 25 7E 4A 55 53 48 12 0C 00 00 00"
                                         " 00 00 00 0B 00 00 01 00 00 04 00 00 00 00 00 00 00 00 00 00 0A 00 0C 01 F7") });
}

TEST_F (SendQueue, ACompressedWriteCarriesTheLzoStream)
{
    Bytes data (300);
    std::iota (data.begin(), data.end(), std::uint8_t { 0 });
    data.insert (data.end(), data.begin(), data.end());   // compressible
    queue (0x80010, data);
    drain();

    const auto payload = payloadOf (mixer.received());
    ASSERT_GE (payload.size(), 8u);
    // Two of the four length bytes are enough, because a payload that can be framed is at most
    // 16383 bytes long.
    const auto length = static_cast<std::size_t> (payload[4] | (payload[5] << 8));
    EXPECT_EQ (length, payload.size() - 8);
    EXPECT_LT (length, data.size());
    const auto restored = qz::lzo::decompress (payload.data() + 8, length, 50000);
    ASSERT_TRUE (restored.has_value());
    EXPECT_EQ (*restored, data);
}

TEST_F (SendQueue, UncompressedCommandsAndEmptyDataStayPlainWithCompressionOn)
{
    const Bytes block (64, 0x00);
    // 64 equal bytes would compress well, so staying plain is a property of this command and not
    // of its data.
    queue (0x500000C, block);
    queue (0x10013, {}, requestTag);
    drain();

    const auto frames = mixer.received();
    ASSERT_EQ (frames.size(), 2u);
    Bytes expected = hex ("05 00 00 0C 40 00 00 00");
    expected.insert (expected.end(), block.begin(), block.end());
    // payloadOf expects a message to start at offset 0, so each of the two messages is passed on
    // its own.
    EXPECT_EQ (payloadOf ({ frames[0] }), expected);
    EXPECT_EQ (payloadOf ({ frames[1] }), hex ("00 01 00 13 00 00 00 00"));
}

TEST_F (SendQueue, PayloadsSplitIntoChunksOfAtMost183Bytes)
{
    struct Case { std::size_t payload; std::vector<std::size_t> frameSizes; Bytes lengthBytes; };
    // A full chunk is 13 + 2 * 183 + 1 = 380 bytes. For 184 one byte is left over, giving 13 + 2 +
    // 1 = 16; for 200 there are 17, giving 48. The length is sent low seven bits first: 367 = 2 *
    // 128 + 0x6F becomes 6F 02.
    const Case cases[] {
        { 183, { 380 }, hex ("37 01") },
        { 184, { 380, 16 }, hex ("38 01") },
        { 200, { 380, 48 }, hex ("48 01") },
        { 366 + 1, { 380, 380, 16 }, hex ("6F 02") },
    };

    device.setCompress (false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.payload);
        // The mixer keeps the frames of the earlier cases, so each case looks only at those after
        // this count.
        const auto before = mixer.receivedCount();
        Bytes data (c.payload - 8);
        std::iota (data.begin(), data.end(), std::uint8_t { 1 });

        auto message = QZDeviceMessage::create (0x80010, data.data(), data.size(), writeTag, false);
        ASSERT_TRUE (message.has_value());
        std::vector<std::uint16_t> states;
        // Drives sendMessage directly, without the queue. The message itself carries the progress,
        // so repeated calls walk through its chunks until the last one is out.
        while (message->sendState != QZDeviceMessage::lastChunkSent)
            states.push_back (device.sendMessage (*message));

        const auto all = mixer.received();
        const std::vector<Bytes> frames (all.begin() + static_cast<std::ptrdiff_t> (before), all.end());
        std::vector<std::size_t> sizes;
        for (const auto& frame : frames)
        {
            sizes.push_back (frame.size());
            // Each chunk states the length of the whole payload, not its own, so a receiver knows
            // from any chunk how much to expect.
            EXPECT_EQ (Bytes (frame.begin() + 9, frame.begin() + 11), c.lengthBytes);
            EXPECT_EQ (frame[8], writeTag);
        }
        EXPECT_EQ (sizes, c.frameSizes);
        EXPECT_EQ (states.back(), QZDeviceMessage::lastChunkSent);
        // All calls but the last report that more follows: no such report for 183 bytes, two for
        // 367.
        EXPECT_EQ (std::count (states.begin(), states.end(), QZDeviceMessage::moreChunks),
                   static_cast<std::ptrdiff_t> (c.frameSizes.size() - 1));
        if (frames.size() > 1)
        {
            // The second chunk starts at offset 183, which is 37 01 in seven-bit bytes.
            EXPECT_EQ (Bytes (frames[1].begin() + 11, frames[1].begin() + 13), hex ("37 01"));
        }
        // Sending must leave the payload intact, since later chunks are cut from the same bytes by
        // offset.
        EXPECT_EQ (Bytes (message->payload.begin() + 8, message->payload.end()), data);
        EXPECT_EQ (payloadOf (frames), message->payload);
    }
}

TEST_F (SendQueue, MessagesGoOutInOrderOneChunkPerStep)
{
    device.setCompress (false);
    EXPECT_EQ (queue (0x10013, {}, requestTag), 0);
    EXPECT_EQ (queue (0x80010, Bytes (200, 0x33)), 1);   // two chunks
    EXPECT_EQ (queue (0x11, {}, requestTag), 2);
    EXPECT_TRUE (device.isQueueRunning());

    // per step: frames written so far, and queue length after it
    const std::vector<std::pair<std::size_t, std::size_t>> expected {
        { 1, 3 },   // first message's only chunk
        { 1, 2 },   // ... completed and removed
        { 2, 2 },   // second message, chunk 1
        { 3, 2 },   // chunk 2
        { 3, 1 },   // completed
        { 4, 1 },   // third message
        { 4, 0 },   // completed: the queue is idle
    };
    // Each message needs its chunks plus one step for removal, so the steps are 2 + 3 + 2 = 7.
    // Sending and removing are separate steps: after the first one the frame is out, but the
    // length is still 3.
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        step();
        EXPECT_EQ (mixer.receivedCount(), expected[i].first) << "step " << i;
        EXPECT_EQ (device.getQueueLength(), expected[i].second) << "step " << i;
    }
    EXPECT_FALSE (device.isQueueRunning());

    const auto frames = mixer.received();
    EXPECT_EQ (frames[0][8], requestTag);
    // 200 data bytes and the 8-byte head, split into 183 and 25.
    EXPECT_EQ (payloadOf ({ frames[1], frames[2] }).size(), 208u);
    // The first four payload bytes are the command 0x00000011, as nibbles 00 00 00 00 00 00 01 01.
    EXPECT_EQ (Bytes (frames[3].begin() + 13, frames[3].begin() + 21), hex ("00 00 00 00 00 00 01 01"));
}

TEST_F (SendQueue, TheQueueWaitsWhileTheDeviceIsNotInNormalMode)
{
    device.setCompress (false);
    queue (0x10013, {}, requestTag);
    queue (0x11, {}, requestTag);

    for (auto mode : { QZMIDIDevice::firmwareUpdateMode, QZMIDIDevice::bootMode })
    {
        device.setMode (mode);
        // Five steps would be enough to empty a queue that runs, which needs only four for these
        // two messages.
        for (int i = 0; i < 5; ++i)
            step();
        EXPECT_EQ (mixer.receivedCount(), 0u);
        EXPECT_EQ (device.getQueueLength(), 2u);
        EXPECT_TRUE (device.isQueueRunning());
    }

    device.setMode (QZMIDIDevice::normalMode);
    // Nothing was lost or half sent while frozen: two messages at two steps each.
    EXPECT_EQ (drain(), 4);
    const auto frames = mixer.received();
    ASSERT_EQ (frames.size(), 2u);
    EXPECT_EQ (frames[0][20], 0x03);   // 0x10013 first
    EXPECT_EQ (frames[1][20], 0x01);   // then 0x11
}

TEST_F (SendQueue, APayloadTooLongToFrameIsRefusedWithoutUsingAnIdentifier)
{
    device.setCompress (false);
    // The limit holds for the payload with its eight-byte head, so the data may be eight bytes
    // shorter than maxPayloadLength. One byte more is refused.
    const Bytes largest (qz::packet::maxPayloadLength - 8, 0x01);
    EXPECT_EQ (queue (0x80010, Bytes (largest.size() + 1, 0x01)), -1);
    EXPECT_EQ (device.getQueueLength(), 0u);
    EXPECT_EQ (device.getNextId(), 0);
    EXPECT_EQ (queue (0x80010, largest), 0);

    // Compression decides on the compressed size: zeros shrink, noise does not.
    device.setCompress (true);
    // Uncompressed, these 40008 payload bytes would be far over the limit, so the size has to be
    // checked after compressing.
    EXPECT_EQ (queue (0x80010, Bytes (40000, 0x00)), 1);
    // A fixed seed gives the same noise in each run, and so the same compressed size.
    std::mt19937 random (7);
    Bytes noise (100000);
    for (auto& b : noise)
        b = static_cast<std::uint8_t> (random());
    EXPECT_EQ (queue (0x80010, noise), -1);
    // Only the two accepted messages took an identifier, 0 and 1; the two refusals left the
    // counter alone.
    EXPECT_EQ (device.getNextId(), 2);

    drain();
    const auto frames = mixer.received();
    ASSERT_FALSE (frames.empty());
    // The first message is the largest one allowed: 0x7F + 0x7F * 128 = 16383, the most that two
    // seven-bit bytes can hold.
    EXPECT_EQ (Bytes (frames[0].begin() + 9, frames[0].begin() + 11), hex ("7F 7F"));   // 16383
}

TEST_F (SendQueue, WithoutAnOpenInputAChunkIsUsedUpUnsent)
{
    ScriptedDevice halfOpen;
    // Only the input fails to open. The fixture's own device has both ports open, so this case
    // needs a second pair.
    qzvmSetOpenFailure (halfOpen.getId(), 1, 0);
    QZMIDIDevice outputOnly (halfOpen.inputId(), halfOpen.outputId());
    EXPECT_EQ (outputOnly.getOpenStatus(), -1);

    outputOnly.queueMessage (0x10013, nullptr, 0, requestTag);
    outputOnly.stopTimer (QZMIDIDevice::sendQueueTimer);
    // The first step uses up the chunk although nothing is written, the second removes the
    // message. A missing input therefore does not block the queue.
    outputOnly.timerCallback (QZMIDIDevice::sendQueueTimer);
    outputOnly.timerCallback (QZMIDIDevice::sendQueueTimer);
    EXPECT_EQ (outputOnly.getQueueLength(), 0u);
    EXPECT_EQ (halfOpen.receivedCount(), 0u);

    // The direct frame needs only the output.
    EXPECT_EQ (outputOnly.sendDirect (0x12000000, nullptr, 0), 0);
    EXPECT_EQ (halfOpen.receivedCount(), 1u);
}

TEST_F (SendQueue, TheDirectFrameBypassesAFrozenQueue)
{
    queue (0x10013, {}, requestTag);
    device.setMode (QZMIDIDevice::firmwareUpdateMode);
    EXPECT_EQ (device.sendDirect (0x12000000, nullptr, 0), 0);
    EXPECT_EQ (mixer.received(), std::vector<Bytes> { hex ("F0 21 25 7E 49 55 53 48 11 12 00 00 00 02 0C F7") });
    // The direct frame neither waits for the queue nor changes it: the request is still there,
    // unsent.
    EXPECT_EQ (device.getQueueLength(), 1u);
}

TEST_F (SendQueue, StoppingClosesThePortsAndEmptiesTheQueue)
{
    queue (0x10013, {}, requestTag);
    device.stopDevice();
    EXPECT_EQ (device.getQueueLength(), 0u);
    // The output is closed as well, so even the direct path fails.
    EXPECT_EQ (device.sendDirect (0x12000000, nullptr, 0), -1);

    // The input is free again for another device.
    QZMIDIDevice next (mixer.inputId(), mixer.outputId());
    // The fixture's device still exists at this point, so it is stopDevice and not the destructor
    // that gave the input back.
    EXPECT_EQ (next.getOpenStatus(), 0);
}

namespace
{
namespace packet = qz::packet;

// A drag's writes, queued with the steps taken away from the framework's timer.
class DragWrites : public SendQueue
{
protected:
    // Runs after the fixture's members are built and before each test body. With compression off,
    // sent() can read the data straight from the payload.
    void SetUp() override { device.setCompress (false); }

    std::int32_t queueDrag (std::int32_t drag, std::uint32_t command, const Bytes& data, std::size_t parameterBytes = 0,
                            std::uint8_t tag = writeTag)
    {
        // The drag number comes first in this helper but after the tag in the device's call.
        const auto id = device.queueDragMessage (command, data.data(), data.size(), tag, drag, parameterBytes);
        device.stopTimer (QZMIDIDevice::sendQueueTimer);
        return id;
    }

    // Command and data of each (one-chunk) message the mixer got, in order.
    std::vector<std::pair<std::uint32_t, Bytes>> sent() const
    {
        std::vector<std::pair<std::uint32_t, Bytes>> messages;
        for (const auto& frame : mixer.received())
        {
            // Each frame is taken as a whole message. A second chunk would fail the offset check
            // in payloadOf, so drag tests must keep their payloads within 183 bytes.
            const auto payload = payloadOf ({ frame });
            // The command is high byte first: 01 0B 00 10 gives 0x10b0010. The four length bytes
            // after it are skipped below.
            const auto command = (std::uint32_t (payload[0]) << 24) | (payload[1] << 16) | (payload[2] << 8) | payload[3];
            messages.emplace_back (command, Bytes (payload.begin() + 8, payload.end()));
        }
        return messages;
    }

    // Builds twelve bytes: module at byte 0, location at byte 4 and the value in the last four.
    // With parameterBytes 8 the first two decide whether two writes concern the same parameter,
    // and the value does not count.
    static Bytes effect (std::uint8_t module, std::uint8_t location, std::uint8_t value)
    {
        return { module, 0, 0, 0, location, 0, 0, 0, 0, 0, value, 0x41 };
    }
};
} // namespace

TEST_F (DragWrites, EachNewWriteTakesThePlaceOfTheOneStillWaiting)
{
    for (std::uint8_t v = 1; v <= 5; ++v)
    {
        // v runs from 1, so the identifiers are 0 to 4. A write that takes another's place still
        // gets a new one, while the queue length stays at 1.
        EXPECT_EQ (queueDrag (7, 0x10b0010, { 0, 0, v, 0x41 }), v - 1) << "identifiers are never reused";
        EXPECT_EQ (device.getQueueLength(), 1u);
    }
    drain();
    EXPECT_EQ (sent(), (std::vector<std::pair<std::uint32_t, Bytes>> { { 0x10b0010, { 0, 0, 5, 0x41 } } }));
}

// Two writes in a row: the second takes the first one's place only for the same drag, command,
// tag and parameter bytes, and only while the first has not started.
TEST_F (DragWrites, OnlyTheSameDragToTheSameParameterBeforeItStartsIsReplaced)
{
    struct Write
    {
        std::int32_t drag; // 0: a plain write
        std::uint32_t command;
        Bytes data;
        std::size_t parameterBytes;
        std::uint8_t tag;
    };
    struct Case
    {
        const char* name;
        Write first, second;
        bool stepBetween, replaced;
    };
    // parameterBytes 0 means that the command alone names the parameter, so a different value is
    // still the same target. fx needs the first 8 data bytes too, because its command is shared by
    // several parameters.
    const Write fader { 3, 0x10b0010, { 0, 0, 1, 0x41 }, 0, writeTag };
    const Write fx { 3, 0x80010, effect (4, 2, 1), 8, writeTag };
    const std::vector<Case> cases {
        { "same drag, same element", fader, { 3, 0x10b0010, { 0, 0, 2, 0x41 }, 0, writeTag }, false, true },
        { "same drag, other element", fader, { 3, 0x20b0010, { 0, 0, 2, 0x41 }, 0, writeTag }, false, false },
        { "same drag, same module and location", fx, { 3, 0x80010, effect (4, 2, 2), 8, writeTag }, false, true },
        { "same drag, other location", fx, { 3, 0x80010, effect (4, 3, 2), 8, writeTag }, false, false },
        { "same drag, other module", fx, { 3, 0x80010, effect (3, 2, 2), 8, writeTag }, false, false },
        { "another drag", fader, { 4, 0x10b0010, { 0, 0, 2, 0x41 }, 0, writeTag }, false, false },
        { "another tag", fader, { 3, 0x10b0010, { 0, 0, 2, 0x41 }, 0, requestTag }, false, false },
        { "a plain write waiting", { 0, 0x10b0010, { 0, 0, 1, 0x41 }, 0, writeTag }, fader, false, false },
        { "a plain write after", fader, { 0, 0x10b0010, { 0, 0, 2, 0x41 }, 0, writeTag }, false, false },
        { "the first already written", fader, { 3, 0x10b0010, { 0, 0, 2, 0x41 }, 0, writeTag }, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh mixer and device for each case, so that the frame count and the waiting writes
        // come from this case alone.
        library_testing::ScriptedDevice otherMixer;
        QZMIDIDevice other { otherMixer.inputId(), otherMixer.outputId() };
        other.setCompress (false);
        const auto put = [&other] (const Write& w) {
            if (w.drag == 0)
                other.queueMessage (w.command, w.data.data(), w.data.size(), w.tag);
            else
                other.queueDragMessage (w.command, w.data.data(), w.data.size(), w.tag, w.drag, w.parameterBytes);
            other.stopTimer (QZMIDIDevice::sendQueueTimer);
        };
        put (c.first);
        // One step sends the only chunk of the first write but does not remove it yet. It is still
        // in the queue when the second arrives and must stay, because it has already started.
        if (c.stepBetween)
            other.timerCallback (QZMIDIDevice::sendQueueTimer);
        put (c.second);
        for (int steps = 0; other.isQueueRunning() && steps < 100; ++steps)
            other.timerCallback (QZMIDIDevice::sendQueueTimer);

        const auto frames = otherMixer.received();
        ASSERT_EQ (frames.size(), c.replaced ? 1u : 2u);
        // The second write is the last frame in either outcome: it follows the first or has
        // replaced it. Comparing with a freshly made payload shows that the newer data went out.
        EXPECT_EQ (payloadOf ({ frames.back() }), packet::makePayload (c.second.command, c.second.data.data(),
                                                                      c.second.data.size(), false));
    }
}

// The newer value goes to the end: a write of another kind queued in between keeps its place
// before it.
TEST_F (DragWrites, ANewerDragWriteNeverPassesALaterWriteOfAnotherKind)
{
    queueDrag (9, 0xc0010, { 0, 0, 0x20, 0x41 });
    queue (0x110010, { 1, 0, 0, 0 });
    queue (0xc0010, { 0, 0, 0, 0 });
    queue (0x10c0010, { 0, 0, 0, 0 });
    // The drag's first write (0x20) is taken out and 0x30 goes to the end. Put in the old place,
    // 0x30 would go out first and the plain write to 0xc0010 would then undo it. That plain write
    // stays, although it has the same command, because it belongs to no drag.
    queueDrag (9, 0xc0010, { 0, 0, 0x30, 0x41 });
    drain();
    EXPECT_EQ (sent(), (std::vector<std::pair<std::uint32_t, Bytes>> { { 0x110010, { 1, 0, 0, 0 } },
                                                                        { 0xc0010, { 0, 0, 0, 0 } },
                                                                        { 0x10c0010, { 0, 0, 0, 0 } },
                                                                        { 0xc0010, { 0, 0, 0x30, 0x41 } } }));
}

// A refused drag write queues nothing, removes nothing and uses no identifier.
TEST_F (DragWrites, ARefusedDragWriteLeavesTheWaitingOneInPlace)
{
    const Bytes value { 0, 0, 1, 0x41 };
    ASSERT_EQ (queueDrag (2, 0xb0010, value), 0);
    // The data alone fill the limit, so the eight-byte head puts the payload over it.
    const Bytes tooLong (packet::maxPayloadLength, 1);
    // Drag numbers must be above zero; 0 and negative ones are refused.
    EXPECT_EQ (queueDrag (0, 0xb0010, value), -1);
    EXPECT_EQ (queueDrag (-5, 0xb0010, value), -1);
    // Five parameter bytes are more than the four bytes of data, so there would be nothing
    // complete to compare.
    EXPECT_EQ (queueDrag (2, 0xb0010, value, 5), -1);
    // Drag, command, tag and parameter bytes all match the waiting write, so the length has to be
    // checked before that write is removed. In the other order this refusal would lose it.
    EXPECT_EQ (queueDrag (2, 0xb0010, tooLong), -1);
    // Only the first write took an identifier, so the next one is 1 after four refusals.
    EXPECT_EQ (device.getNextId(), 1);
    drain();
    EXPECT_EQ (sent(), (std::vector<std::pair<std::uint32_t, Bytes>> { { 0xb0010, value } }));
}
