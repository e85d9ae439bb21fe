// A device's boot transfer driven step by step over a virtual port pair: what each step writes,
// byte for byte, how the device's acknowledgements move it on, and what ends it. The test takes
// the steps of timer 1 itself and hands the acknowledgements to the device as its input would.
#include <gtest/gtest.h>

#include <array>

#include "QZMIDIDevice.h"
#include "boot_folder.h"
#include "byte_lists.h"
#include "scripted_device.h"

using library_testing::BootFolder;
using library_testing::ScriptedDevice;
using library_testing::VirtualPortsInUse;
using testing_support::Bytes;
using testing_support::chunks;
using testing_support::join;
using testing_support::le32;
using Report = std::array<std::int32_t, 4>;
using Frames = std::vector<Bytes>;

namespace
{
constexpr std::uint8_t bootTag = 0x12;
// The low byte of each command equals the code its acknowledgement carries: 10 for the header, 11
// for the end, 12 for a block.
constexpr std::uint32_t header = 0x500000A, end = 0x500000B, block = 0x500000C;

// Each byte carries seven bits, the low ones first: an offset of 183 travels as 55 and 1, as 55 +
// 128 = 183.
std::size_t offsetOf (const Bytes& frame) { return frame[11] | (frame[12] << 7); }
std::size_t totalOf (const Bytes& frame) { return frame[9] | (frame[10] << 7); }
// Of a frame, 14 bytes are framing and the rest is payload, two frame bytes to each payload byte.
// The chunk is the last when its offset plus its payload reaches the total.
bool isLastChunk (const Bytes& frame) { return offsetOf (frame) + (frame.size() - 14) / 2 >= totalOf (frame); }
// Joins four pairs of half bytes, high half first, into the command. Valid only for a chunk with
// offset 0, since later chunks hold data in that place.
std::uint32_t commandOf (const Bytes& firstChunk)
{
    std::uint32_t command = 0;
    for (std::size_t i = 13; i < 21; i += 2)
        command = (command << 8) | static_cast<std::uint32_t> ((firstChunk[i] << 4) | firstChunk[i + 1]);
    return command;
}

class BootTransfer : public ::testing::Test
{
protected:
    BootTransfer()
    {
        device.setName ("97");
        device.setProcessCallback ([this] (QZMIDIDevice&, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
            reports.push_back ({ a, b, c, d });
        });
    }

    // Stops the device while the members still exist. Its callback writes to reports, which is
    // declared last and so destroyed before the device.
    ~BootTransfer() override { device.stopDevice(); }

    // Returns the device's result: 0 for a start, negative for a refusal. The timer is stopped
    // after the call because a successful start sets it going.
    std::int32_t start (const std::string& path)
    {
        const auto result = device.startBootTransfer (path);
        device.stopTimer (QZMIDIDevice::bootTimer);   // only step() moves the transfer
        return result;
    }

    // Starts a transfer of the given data files (named by their place: /0.bin, /1.bin, ...).
    std::int32_t startWith (const std::vector<Bytes>& files)
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < files.size(); ++i)
            names.push_back (std::to_string (i) + ".bin");
        // A second call in the same test overwrites the files of the first, as the names depend
        // only on the position.
        for (std::size_t i = 0; i < files.size(); ++i)
            folder.write (names[i], files[i]);
        return start (folder.describe (BootFolder::packs (names)));
    }

    // One step of timer 1; the frames it wrote.
    Frames step()
    {
        // The mixer keeps every frame it has received, so the count from before the tick marks
        // where this step's frames begin.
        const auto before = mixer.receivedCount();
        device.timerCallback (QZMIDIDevice::bootTimer);
        const auto all = mixer.received();
        return { all.begin() + static_cast<long> (before), all.end() };
    }

    void answer (std::uint32_t command, const Bytes& data)
    {
        // The answer is cut into chunks like the device's own messages and enters through
        // receiveBytes, so reassembly is tested along with the transfer.
        for (const auto& frame : chunks (command, data, bootTag))
            device.receiveBytes (device.getInputId(), frame.data(), frame.size());
    }

    void acknowledge (std::uint32_t command, std::uint16_t code, std::uint16_t status = 1)
    {
        // Twelve data bytes: the command, four zeros, and the word with the status above the code.
        // Code 10 with status 1 gives 0x1000A; status 2 is a refusal.
        answer (command, join ({ le32 (command), Bytes (4, 0), le32 ((std::uint32_t { status } << 16) | code) }));
    }

    // Steps until the device is back in normal mode, acknowledging every message once its last
    // chunk is out, as the mixer does. Returns the commands written, in order.
    std::vector<std::uint32_t> runAcknowledging()
    {
        std::vector<std::uint32_t> written;
        // Kept across steps, because only a message's first chunk tells its command and the
        // acknowledgement is due at its last.
        std::uint32_t current = 0;
        // The limit of 1000 steps ends the loop if the transfer gets stuck; the test then fails on
        // the commands returned.
        for (int i = 0; i < 1000 && device.getMode() == QZMIDIDevice::bootMode; ++i)
            for (const auto& frame : step())
            {
                if (offsetOf (frame) == 0)
                    written.push_back (current = commandOf (frame));
                if (isLastChunk (frame))
                    acknowledge (current, current == end ? 11 : current == header ? 10 : 12);
            }
        return written;
    }

    // The order of these members matters: the device is built from the mixer's port ids, so the
    // mixer has to exist first and, destroyed in reverse order, outlives it.
    VirtualPortsInUse ports;
    ScriptedDevice mixer;
    QZMIDIDevice device { juce::String (mixer.inputId()), juce::String (mixer.outputId()) };
    BootFolder folder;
    std::vector<Report> reports;
};
} // namespace

TEST_F (BootTransfer, ThreeBytesGoOutAsTheExampleFramesOneChunkPerStepAndEndWithADoneReport)
{
    ASSERT_EQ (startWith ({ { 1, 2, 3 } }), 0);
    EXPECT_EQ (device.getMode(), QZMIDIDevice::bootMode);

    // Compression is on, yet boot messages travel uncompressed.
    ASSERT_TRUE (device.getCompress());
    EXPECT_EQ (step(), chunks (header, { 1, 2, 1, 0, 3, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0x15, 0 }, bootTag));
    EXPECT_EQ (step(), Frames {}) << "nothing before the header's acknowledgement";

    acknowledge (header, 10);
    // The block data is 1024 bytes and a 2-byte sum, 1026 in all, whatever the file's size. It
    // takes six steps, one chunk each.
    const auto blockFrames = chunks (block, join ({ { 1, 2, 3 }, Bytes (1021, 0), { 6, 0 } }), bootTag);
    ASSERT_EQ (blockFrames.size(), 6u);
    for (std::size_t i = 0; i < blockFrames.size(); ++i)
    {
        const auto frames = step();
        ASSERT_EQ (frames, Frames { blockFrames[i] }) << "chunk " << i;
        EXPECT_EQ (offsetOf (frames[0]), 183 * i);
    }
    // Six chunks give one report, and it does not wait for the block's acknowledgement. The second
    // number counts block data with filling and sum, so it can exceed the third, the file's 3
    // bytes.
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 1026, 3, 1 } }));
    EXPECT_EQ (step(), Frames {});

    acknowledge (block, 12);
    EXPECT_EQ (step(), chunks (end, { 1, 0, 0x55, 0x55 }, bootTag));
    EXPECT_EQ (step(), Frames {});

    acknowledge (end, 11);
    // The acknowledged end writes nothing more. It brings the done report and normal mode, after
    // which another tick has no effect.
    EXPECT_EQ (step(), Frames {});
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 1026, 3, 1 }, { 0, 0, 0, 1 } }));
    EXPECT_EQ (device.getMode(), QZMIDIDevice::normalMode);
    EXPECT_EQ (step(), Frames {});
}

TEST_F (BootTransfer, PacksFollowEachOtherAndTheSendQueueWaitsUntilTheEnd)
{
    ASSERT_EQ (startWith ({ { 1, 2, 3 }, Bytes (1025, 0xAA) }), 0);
    const auto request = device.queueMessage (0x10013, nullptr, 0, 17);
    // With its timer stopped, the send queue moves only when the test calls timerCallback, so the
    // count of 0 does not depend on timing.
    device.stopTimer (QZMIDIDevice::sendQueueTimer);
    device.timerCallback (QZMIDIDevice::sendQueueTimer);
    EXPECT_EQ (mixer.receivedCount(), 0u) << "the send queue does not move during a boot transfer";

    EXPECT_EQ (runAcknowledging(), (std::vector<std::uint32_t> { header, block, end, header, block, block, end }));
    // The byte count starts again with each pack: the second file's blocks report 1026 and then 2
    // * 1026 = 2052. The done report comes once, after the last pack.
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 1026, 3, 1 }, { 1, 1026, 1025, 1 }, { 1, 2052, 1025, 1 }, { 0, 0, 0, 1 } }));

    const auto before = mixer.receivedCount();
    device.timerCallback (QZMIDIDevice::sendQueueTimer);
    ASSERT_EQ (mixer.receivedCount(), before + 1);
    EXPECT_EQ (commandOf (mixer.received().back()), 0x10013u);
    EXPECT_GE (request, 0);
}

TEST_F (BootTransfer, ARefusalEndsTheTransferAndKeepsItsPacks)
{
    ASSERT_EQ (startWith ({ { 1, 2, 3 } }), 0);
    step();
    acknowledge (header, 10, 2);
    // A status of 2 ends the transfer as the answer arrives, with no further step.
    EXPECT_EQ (reports, (std::vector<Report> { { -1, 0, 0, 1 } }));
    EXPECT_EQ (device.getMode(), QZMIDIDevice::normalMode);
    EXPECT_EQ (step(), Frames {});
    // The refused pack stays queued, whereas a failed start leaves the queue empty.
    EXPECT_EQ (device.getBootQueueLength(), 1u);
}

TEST_F (BootTransfer, AnswersThatAreNotTheAwaitedAcknowledgementChangeNothing)
{
    ASSERT_EQ (startWith ({ Bytes (1500, 7) }), 0);
    step();   // the header

    acknowledge (end, 11);                                    // an end before the blocks are sent
    // Eight zeros and three bytes make 11, so no word can be read although the code would match.
    answer (header, join ({ Bytes (8, 0), { 10, 0, 1 } }));   // one byte short of a word
    acknowledge (header, 13);                                 // a code of no message
    EXPECT_EQ (step(), Frames {});
    EXPECT_TRUE (reports.empty());

    // The header is still awaited after the three ignored answers, so the right one moves the
    // transfer on.
    acknowledge (header, 10);
    EXPECT_EQ (step().size(), 1u);
    // Only the first chunk of the block is out, yet the report already counts all 1026 bytes.
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 1026, 1500, 1 } }));
}

TEST_F (BootTransfer, AFailedStartEndsARunningTransferWithAFailureNotADoneReport)
{
    ASSERT_EQ (startWith ({ { 1, 2, 3 } }), 0);
    step();
    // The running transfer is ended even though the new start fails: it is reported as failed and
    // its pack is dropped.
    EXPECT_EQ (start ((folder.path() / "missing.ini").string()), -2);
    EXPECT_EQ (reports, (std::vector<Report> { { -1, 0, 0, 1 } }));
    EXPECT_EQ (device.getMode(), QZMIDIDevice::normalMode);
    EXPECT_EQ (device.getBootQueueLength(), 0u);
    EXPECT_EQ (step(), Frames {});

    // A start that succeeds replaces what was queued and begins with its own header.
    ASSERT_EQ (startWith ({ { 9 } }), 0);
    // The header is built from the new file alone: its sum is 9, and 1 + 2 + 1 + 1 + 8 + 9 = 22 =
    // 0x16.
    EXPECT_EQ (step(), chunks (header, { 1, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0, 8, 9, 0, 0x16, 0 }, bootTag));
}

TEST_F (BootTransfer, NothingStartsDuringAFirmwareUpdate)
{
    device.setMode (QZMIDIDevice::firmwareUpdateMode);
    // The start is refused without touching the mode, so the update goes on, and no failure report
    // is made because no transfer was running.
    EXPECT_EQ (startWith ({ { 1, 2, 3 } }), -4);
    EXPECT_EQ (device.getMode(), QZMIDIDevice::firmwareUpdateMode);
    EXPECT_EQ (device.getBootQueueLength(), 0u);
    EXPECT_EQ (step(), Frames {});
    EXPECT_TRUE (reports.empty());
}
