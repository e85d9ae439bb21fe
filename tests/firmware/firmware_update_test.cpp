// The updater's dialogue, driven by hand: timer steps and the updater's messages go straight in,
// and the written messages and reports are compared byte for byte.
#include <gtest/gtest.h>

#include <array>

#include "QZFirmware.h"
#include "firmware_messages.h"
#include "firmware_files.h"
#include "recording_output.h"

using namespace firmware_testing;
namespace fw = qz::firmware;

namespace
{
// One progress call, its numbers in order. In these tests a is 1 for a packet sent, 0 at the
// finish and -1 for a failure; b is the packets acknowledged so far; c is the total, or 0 on
// failure.
struct Report
{
    std::int32_t a, b, c, d;
    bool operator== (const Report&) const = default;
};

const Bytes probe { 0xF0, 0x7E, 0x48, 0x01, 0xF7 };
// Position 4 decides: 0x7F acknowledges, while 0x00 after a data packet asks for it again.
const Bytes ack { 0xF0, 0x7E, 0x48, 0x03, 0x7F, 0xF7 };
const Bytes sectionEnd { 0xF0, 0x7E, 0x48, 0x05, 0x7B, 0xF7 };
const Bytes finish { 0xF0, 0x7E, 0x48, 0x09, 0xF7 };
// Position 5 is 0x00 for an accepted phase and 0x7F for a refused one. The tests give this same
// answer to phases 1 and 3, so the phase at position 4 need not match.
const Bytes phaseAnswer { 0xF0, 0x7E, 0x48, 0x7F, 0x00, 0x00, 0xF7 };

// The size is split over positions 36 and 37: 2 gives 0 and 2, 20 would give 1 and 4.
Bytes probeAnswer (std::uint16_t size)
{
    Bytes m (39, 0);
    m[0] = 0xF0; m[1] = 0x7E; m[2] = 0x48; m[3] = 0x01;
    m[36] = static_cast<std::uint8_t> (size >> 4);
    m[37] = static_cast<std::uint8_t> (size & 0x0F);
    m[38] = 0xF7;
    return m;
}

Bytes phaseStart (std::uint8_t phase) { return { 0xF0, 0x7E, 0x48, 0x7F, phase, 0xF7 }; }

// Drives one updater without waiting. step() stands for a timer tick and answer() for a message
// from the device, and what they cause is in the output and the reports when the call returns.
class FirmwareUpdate : public ::testing::Test
{
protected:
    FirmwareUpdate()
    {
        firmware.setProgressCallback ([this] (std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
            reports.push_back ({ a, b, c, d });
        });
    }

    // A failed ASSERT in a helper leaves only the helper, and the test that called it goes on.
    void start (const Bytes& file) { ASSERT_EQ (firmware.startUpdate (file, &output), 0); }
    void answer (const Bytes& m) { firmware.handleUpdateMessage (m.data(), m.size()); }
    void step() { firmware.timerCallback (QZFirmware::updateTimer); }
    // Needs at least one written message, as back() on an empty vector is undefined.
    const Bytes& last() const { return output.written.back(); }

    // One probe, its answer and the phase start of section 0.
    void startAndAnswer (const Bytes& file, std::uint16_t size)
    {
        start (file);
        step();
        answer (probeAnswer (size));
        // The phase start goes out in reply to the answer itself, with no further timer step.
        ASSERT_EQ (last(), phaseStart (0x00));
    }

    // The updater is constructed with this lock, so the lock is declared first and destroyed after
    // it.
    juce::CriticalSection lock;
    QZFirmware firmware { lock };
    RecordingOutput output;
    std::vector<Report> reports;
};
} // namespace

TEST_F (FirmwareUpdate, TheExampleSectionGivesItsHeaderAndBothPacketsByteForByte)
{
    startAndAnswer (makeFile ({ { 0, { 0x12, 0x34, 0x56 } } }), 2);
    answer (phaseAnswer);
    // Position 11 holds the 3 bytes of the section and position 19 its 2 packets of size 2.
    EXPECT_EQ (last(), (Bytes { 0xF0, 0x7E, 0x48, 0x02, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 2, 0xF7 }));
    answer (ack);
    // The nibbles 1, 2, 3 and 4 add up to 0x0A, sent as 0x00 and 0x0A.
    EXPECT_EQ (last(), (Bytes { 0xF0, 0x7E, 0x48, 0x04, 0x00, 0x01, 0x02, 0x03, 0x04, 0x00, 0x0A, 0xF7 }));
    answer (ack);
    // Only 0x56 is left for this packet, so two 0x0F nibbles fill it and count in the checksum: 5
    // + 6 + 15 + 15 = 41 = 0x29.
    EXPECT_EQ (last(), (Bytes { 0xF0, 0x7E, 0x48, 0x04, 0x01, 0x05, 0x06, 0x0F, 0x0F, 0x02, 0x09, 0xF7 }));
    // Each report is made when a packet is sent, so it counts only the packets acknowledged before
    // it.
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 0, 2, 2 }, { 1, 1, 2, 2 } }));

    answer (ack);
    EXPECT_EQ (last(), sectionEnd);
    answer (ack);
    EXPECT_EQ (last(), phaseStart (0x01));
    answer (phaseAnswer);   // sections 1, 16 and 3 are empty: straight to the end
    EXPECT_EQ (last(), sectionEnd);
    answer (ack);
    EXPECT_EQ (last(), finish);
    EXPECT_EQ (reports.back(), (Report { 0, 2, 2, 2 }));
    EXPECT_EQ (firmware.getState(), QZFirmware::finished);
}

TEST_F (FirmwareUpdate, FilesWithoutSectionsToSendRunTheWholeDialogue)
{
    const Bytes shortFile (20, 0xAA);   // shorter than 35 bytes: the count reads as 0
    // Type 2 is none of the four types that are sent, so the last file behaves like one without
    // sections.
    for (const auto& file : { makeFile ({}), shortFile, makeFile ({ { 2, { 1, 2, 3, 4 } } }) })
    {
        output.written.clear();
        reports.clear();
        startAndAnswer (file, 2);
        answer (phaseAnswer);
        answer (ack);
        // With nothing to send, the section end follows phase 0 directly and phase 1 is never
        // started.
        EXPECT_EQ (output.written, (std::vector<Bytes> { probe, phaseStart (0), sectionEnd, finish }));
        EXPECT_EQ (reports, (std::vector<Report> { { 0, 0, 0, 2 } }));
    }
}

TEST_F (FirmwareUpdate, SectionsAreSentInTheOrderZeroOneSixteenThreeAndEmptyOnesAreSkipped)
{
    // The file lists types 3, 16 and 0, so the sending order cannot come from the order of its
    // table.
    startAndAnswer (makeFile ({ { 3, { 0x33 } }, { 16, { 0x16 } }, { 0, { 0x00 } } }), 1);
    // With packets of one byte, positions 5 and 6 are the two nibbles of that byte.
    const auto dataOf = [] (const Bytes& packet) { return Bytes { packet[5], packet[6] }; };

    answer (phaseAnswer); answer (ack);   // section 0: header, packet
    EXPECT_EQ (dataOf (last()), (Bytes { 0x0, 0x0 }));
    answer (ack); answer (ack);           // section end; phase start 1
    EXPECT_EQ (last(), phaseStart (0x01));
    answer (phaseAnswer);                 // section 1 empty: the header of section 16
    // Section 16 goes out under the phase start already given for 1, with no phase start of its
    // own.
    EXPECT_EQ (last(), fw::makeSectionHeader (1, 1));
    answer (ack);
    EXPECT_EQ (dataOf (last()), (Bytes { 0x1, 0x6 }));
    answer (ack); answer (ack);
    EXPECT_EQ (last(), phaseStart (0x03));
    answer (phaseAnswer); answer (ack);
    EXPECT_EQ (dataOf (last()), (Bytes { 0x3, 0x3 }));
    answer (ack);
    EXPECT_EQ (last(), sectionEnd);
    answer (ack);                         // the last section was type 3: the finish follows
    EXPECT_EQ (last(), finish);
    // The total of 3 covers all sections, and the acknowledged count runs on from one section to
    // the next.
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 0, 3, 2 }, { 1, 1, 3, 2 }, { 1, 2, 3, 2 }, { 0, 3, 3, 2 } }));
}

TEST_F (FirmwareUpdate, PacketCountsAndFillFollowTheSectionLength)
{
    // The fill is counted in nibbles: 9 bytes in packets of 4 leave 1 byte for the third packet,
    // so 3 bytes or 6 nibbles are filled.
    struct Case { std::size_t bytes; std::uint16_t size; std::int32_t packets; std::size_t lastFill; };
    for (const auto& c : { Case { 8, 4, 2, 0 }, Case { 9, 4, 3, 6 }, Case { 1, 3, 1, 4 } })
    {
        SCOPED_TRACE (c.bytes);
        // 0x21 has no nibble of 0x0F, so those found in the packet can only be fill.
        const Bytes data (c.bytes, 0x21);
        const auto nibbles = fw::toNibbles (data.data(), data.size());
        const auto lastPacket = fw::makeDataPacket (nibbles, c.size, c.packets - 1);
        ASSERT_EQ (lastPacket.size(), 2u * c.size + 8);
        // Leaves out the five leading bytes, the two checksum nibbles and the F7, since a checksum
        // nibble may be 0x0F too.
        const auto fill = static_cast<std::size_t> (std::count (lastPacket.begin() + 5, lastPacket.end() - 3, 0x0F));
        EXPECT_EQ (fill, c.lastFill);

        startAndAnswer (makeFile ({ { 1, data } }), c.size);
        // The total is already known once the probe is answered, before any packet is sent.
        EXPECT_EQ (firmware.getTotalPackets(), c.packets);
    }
}

TEST_F (FirmwareUpdate, ThePacketIndexByteWrapsAt128)
{
    // 130 bytes as nibbles, enough for packet 129. The index must stay below 0x80 inside a SysEx
    // message, so 128 starts again at 0.
    const Bytes nibbles (2 * 130, 0x01);
    EXPECT_EQ (fw::makeDataPacket (nibbles, 1, 127)[4], 0x7F);
    EXPECT_EQ (fw::makeDataPacket (nibbles, 1, 128)[4], 0x00);
    EXPECT_EQ (fw::makeDataPacket (nibbles, 1, 129)[4], 0x01);
}

TEST_F (FirmwareUpdate, AHundredUnansweredProbesFailAndARetryProbesAfresh)
{
    const auto file = makeFile ({ { 0, { 1, 2, 3 } } });
    // The second round would fail early if the probe count were kept from the first.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        output.written.clear();
        reports.clear();
        start (file);
        for (int i = 0; i < 100; ++i)
            step();
        EXPECT_EQ (output.written, std::vector<Bytes> (100, probe));
        EXPECT_TRUE (reports.empty());
        // The hundredth step still writes a probe, and only the step after it gives up.
        step();
        EXPECT_EQ (reports, (std::vector<Report> { { -1, 0, 0, 2 } }));
        EXPECT_EQ (firmware.getState(), QZFirmware::idle);
        // Once idle, a timer step writes nothing more.
        step();
        EXPECT_EQ (output.written.size(), 100u);
    }
}

TEST_F (FirmwareUpdate, MessagesThatAreNoProbeAnswerLeaveTheProbingGoingOn)
{
    start (makeFile ({ { 0, { 1 } } }));
    // Long enough and well formed, but a packet size of 0 cannot carry data, so it does not count
    // as an answer.
    Bytes zeroSize = probeAnswer (0);
    Bytes noPositions36And37 (30, 0);   // long enough to count as an answer, too short to hold the size
    noPositions36And37[0] = 0xF0; noPositions36And37[2] = 0x48; noPositions36And37.back() = 0xF7;
    const Bytes shortOther { 0xF0, 0x7E, 0x48, 0x02, 0xF7 };
    for (const auto& m : { zeroSize, noPositions36And37, shortOther })
    {
        step();
        answer (m);
        EXPECT_EQ (firmware.getState(), QZFirmware::probing);
    }
    EXPECT_EQ (output.written, std::vector<Bytes> (3, probe));
}

TEST_F (FirmwareUpdate, ShortMessagesAreNoRefusalAndNoAcknowledgement)
{
    startAndAnswer (makeFile ({ { 0, { 1, 2 } } }), 1);
    // After a phase start only 0x7F at position 5 refuses. This message ends before that, so the
    // section header goes out.
    answer ({ 0xF0, 0x7E, 0x48, 0xF7 });   // no position 5 in state 1: no refusal
    EXPECT_EQ (firmware.getState(), QZFirmware::sectionHeaderSent);
    // After a section header the rule is the other way round: without 0x7F at position 4 the
    // update fails.
    answer ({ 0xF0, 0x7E, 0x48, 0x03 });   // no position 4: no acknowledgement
    EXPECT_EQ (firmware.getState(), QZFirmware::idle);
    EXPECT_EQ (reports, (std::vector<Report> { { -1, 0, 0, 2 } }));
}

TEST_F (FirmwareUpdate, FailuresWhereAnAcknowledgementOrAnswerIsDue)
{
    const auto file = makeFile ({ { 0, { 1 } } });
    const Bytes refusal { 0xF0, 0x7E, 0x48, 0x7F, 0x00, 0x7F, 0xF7 };
    const Bytes other { 0xF0, 0x7E, 0x48, 0x06, 0x00, 0x00, 0xF7 };
    // The script starts after the phase start, and sent is the number of packets acknowledged by
    // the time of the failure. In the last case the two acks cover the header and the one packet,
    // so it is 1.
    struct Case { const char* name; std::vector<Bytes> script; std::int32_t sent; };
    for (const auto& c : { Case { "refused phase start", { refusal }, 0 },
                           Case { "header not acknowledged", { phaseAnswer, other }, 0 },
                           Case { "section end not acknowledged", { phaseAnswer, ack, ack, other }, 1 } })
    {
        SCOPED_TRACE (c.name);
        reports.clear();
        startAndAnswer (file, 1);
        for (const auto& m : c.script)
            answer (m);
        EXPECT_EQ (reports.back(), (Report { -1, c.sent, 0, 2 }));
        EXPECT_EQ (firmware.getState(), QZFirmware::idle);
        // A failure is final: neither a late acknowledgement nor a timer step may write anything
        // more.
        const auto written = output.written.size();
        answer (ack);
        step();
        EXPECT_EQ (output.written.size(), written);
    }
}

TEST_F (FirmwareUpdate, ARepeatRequestResendsTheSamePacketWithTheSameReport)
{
    startAndAnswer (makeFile ({ { 0, { 0xAB, 0xCD } } }), 1);
    answer (phaseAnswer);
    answer (ack);
    answer (ack);
    const auto packet1 = last();
    // After a data packet, anything but an acknowledgement repeats the packet instead of ending
    // the update. The second message is too short to have a position 4 and counts the same.
    for (const auto& repeat : { Bytes { 0xF0, 0x7E, 0x48, 0x03, 0x00, 0xF7 }, Bytes { 0xF0, 0x7E, 0x48 } })
    {
        answer (repeat);
        EXPECT_EQ (last(), packet1);
        // No timer step has run, and the second repeat leaves the count at 1 again, so repeats do
        // not add up.
        EXPECT_EQ (firmware.getSilentTicks(), 1);
    }
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 0, 2, 2 }, { 1, 1, 2, 2 }, { 1, 1, 2, 2 }, { 1, 1, 2, 2 } }));
    answer (ack);
    EXPECT_EQ (last(), sectionEnd);
}

TEST_F (FirmwareUpdate, SilenceAfterTheAnswerEndsTheUpdateAndChunkFramesDoNotCountAsTheUpdater)
{
    startAndAnswer (makeFile ({ { 0, { 1, 2, 3 } } }), 1);
    answer (phaseAnswer);
    answer (ack);
    answer (ack);   // packet 1 sent, one acknowledged
    // A SysEx message that does not begin with the 0x7E 0x48 of the updater's own.
    const Bytes chunkFrame { 0xF0, 0x21, 0x25, 0x01, 0x02, 0xF7 };
    for (int i = 0; i < 100; ++i)
    {
        step();
        if (i == 50)
            answer (chunkFrame);
    }
    // Had the frame after the 51st step reset the count, only the 49 steps after it would show
    // here.
    EXPECT_EQ (firmware.getSilentTicks(), 100);
    EXPECT_EQ (firmware.getState(), QZFirmware::dataPacketSent);
    // A hundred silent ticks are still allowed, and the next one ends the update.
    step();
    EXPECT_EQ (reports.back(), (Report { -1, 1, 0, 2 }));
    EXPECT_EQ (firmware.getState(), QZFirmware::idle);
}

TEST_F (FirmwareUpdate, WithoutAnOutputTheDialogueGoesOn)
{
    ASSERT_EQ (firmware.startUpdate (makeFile ({ { 0, { 7 } } }), nullptr), 0);
    step();
    answer (probeAnswer (1));
    answer (phaseAnswer);
    answer (ack);
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 0, 1, 2 } }));
    // The fixture's output was never handed to this update, so nothing may reach it.
    EXPECT_TRUE (output.written.empty());
}

TEST_F (FirmwareUpdate, ANewStartDuringAnUpdateBeginsAgainWithProbing)
{
    startAndAnswer (makeFile ({ { 0, { 1, 2 } } }), 1);
    answer (phaseAnswer);
    answer (ack);
    // Starts while a packet of the first update still waits for its acknowledgement.
    start (makeFile ({ { 1, { 9 } } }));
    EXPECT_EQ (firmware.getState(), QZFirmware::probing);
    // The start itself writes no probe; the first one goes out with the next timer step.
    EXPECT_EQ (firmware.getProbes(), 0);
    EXPECT_EQ (firmware.getPacketsSent(), 0);
    step();
    EXPECT_EQ (last(), probe);
}
