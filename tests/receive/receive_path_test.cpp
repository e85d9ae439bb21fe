// The receive path of a device, message by message: what the host gets for each kind of incoming
// message, and what is ignored. The device runs on a virtual port pair; the messages are handed to
// it as its input port would, and its data callback records what would be posted.
#include <gtest/gtest.h>

#include <memory>

#include "byte_lists.h"
#include "lzo_codec.h"
#include "qz_virtual_midi.h"
#include "QZMIDIDevice.h"

namespace
{
using testing_support::nibbles;
using testing_support::join;
using testing_support::chunk;
using testing_support::chunks;
using Bytes = std::vector<std::uint8_t>;

// Gives 1, 14, 27 and so on, wrapping at 256. The step is odd, so values repeat only after 256
// bytes, and a chunk placed at the wrong offset changes the result.
Bytes sequence (std::size_t count)
{
    Bytes out (count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t> (i * 13 + 1);
    return out;
}

// Byte 8 (0x11) comes out as the tag, bytes 9 to 12 as the command 0x12000000, and what lies
// between byte 13 and the F7 as the data.
const Bytes kDirectProbe { 0xF0, 0x21, 0x25, 0x7E, 0x49, 0x55, 0x53, 0x48, 0x11, 0x12, 0x00, 0x00, 0x00, 0x02, 0x0C, 0xF7 };

struct Delivered
{
    std::uint32_t command;
    Bytes bytes;
    std::int32_t tag;
    // Compares command, bytes and tag together, so the right data under a wrong tag still fails.
    bool operator== (const Delivered&) const = default;
};

// The test library finds this by its name and argument type. It prints the byte count rather than
// the contents, because a payload can be 466 bytes long.
void PrintTo (const Delivered& d, std::ostream* os)
{
    *os << std::hex << "{0x" << d.command << ", " << std::dec << d.bytes.size() << " bytes, tag " << d.tag << "}";
}

struct Incoming
{
    Bytes bytes;
    bool fromOtherPort = false;
};

struct Case
{
    const char* what;
    std::vector<Incoming> messages;
    // Left empty when the messages must produce no callback.
    std::vector<Delivered> expected;
    // With another name, such as "Deck", an ordinary message is passed on raw, while direct frames
    // are still decoded.
    const char* connectName = "97";
    bool compress = false;
    bool firmwareMode = false;
};

class ReceivePath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qzvmUseVirtualPorts (1);
        // The id is part of the names of the two virtual ports that run() opens.
        id = qzvmAddDevice ("Receive table", nullptr, nullptr);
    }

    void TearDown() override
    {
        qzvmRemoveDevice (id);
    }

    // Each case gets its own device, so a half-assembled message, a compression setting or a mode
    // cannot carry over to the next case.
    std::vector<Delivered> run (const Case& c)
    {
        const auto idText = juce::String (id);
        QZMIDIDevice device ("virtual-in-" + idText, "virtual-out-" + idText);
        EXPECT_EQ (device.getOpenStatus(), 0);
        device.setName (c.connectName);
        device.setCompress (c.compress);
        if (c.firmwareMode)
            device.setMode (QZMIDIDevice::firmwareUpdateMode);
        std::vector<Delivered> got;
        device.setCallbacks (
            [&] (QZMIDIDevice&, std::uint32_t command, const std::uint8_t* bytes, std::uint32_t count, std::int32_t tag) {
                // The bytes are copied inside the callback, so the comparison does not depend on
                // how long the device keeps its buffer.
                got.push_back ({ command, Bytes (bytes, bytes + count), tag });
            },
            nullptr, nullptr);
        for (const auto& message : c.messages)
            device.receiveBytes (message.fromOtherPort ? juce::String ("virtual-in-999") : device.getInputId(),
                                 message.bytes.data(), message.bytes.size());
        // The callback refers to `got`, so the device is stopped before the list is handed back.
        device.stopDevice();
        return got;
    }

    std::int32_t id = 0;
};

// Wraps the frames, in the given order, as messages from the device's own input port.
std::vector<Incoming> all (const std::vector<Bytes>& frames)
{
    std::vector<Incoming> messages;
    for (const auto& frame : frames)
        messages.push_back ({ frame });
    return messages;
}

TEST_F (ReceivePath, WhatTheHostGetsForEachIncomingMessage)
{
    // The 466 bytes are split into three frames, which lets the cases below leave out the middle
    // one or interrupt the sequence.
    const auto preset = sequence (466);
    const auto presetFrames = chunks (0x10, preset);
    const auto other = chunks (0x11, Bytes { 0, 1, 0, 1, 0, 0, 1, 0 });
    const auto packed = qz::lzo::compress (preset.data(), preset.size());
    const auto packedFrames = chunks (0x10, packed);
    const auto bootAck = chunks (0x500000A, join ({ Bytes (8, 0), { 10, 0, 1, 0 } }));

    // The first reply decodes to ten bytes: 00 01 00 13 is the command 0x10013, high byte first;
    // 02 00 00 00 is the length 2, low byte first; AB CD is the data. The other cases keep to this
    // head of command and length.
    const std::vector<Case> cases {
        { "one-chunk reply of the soft-state probe",
          { { join ({ { 0xF0, 0x21, 0x25, 0x7E, 0x4A, 0x55, 0x53, 0x48, 0x11, 0x0A, 0x00, 0x00, 0x00 },
                      nibbles ({ 0x00, 0x01, 0x00, 0x13, 0x02, 0x00, 0x00, 0x00, 0xAB, 0xCD }), { 0xF7 } }) } },
          { { 0x10013, { 0xAB, 0xCD }, 0x11 } } },
        { "direct frame: coded bytes and checksum as they came", { { kDirectProbe } }, { { 0x12000000, { 0x02, 0x0C }, 0x11 } } },
        { "another connect name gets the message raw, without its F7",
          { { Bytes { 0xF0, 0x21, 0x25, 0x01, 0x02, 0xF7 } } }, { { 0, { 0xF0, 0x21, 0x25, 0x01, 0x02 }, 0 } }, "Deck" },
        { "another connect name still reads direct frames", { { kDirectProbe } }, { { 0x12000000, { 0x02, 0x0C }, 0x11 } }, "98" },
        { "the preset block in three chunks", all (presetFrames), { { 0x10, preset, 0x11 } } },
        { "a missing middle chunk leaves the message incomplete", all ({ presetFrames[0], presetFrames[2] }), {} },
        { "a new first chunk discards the incomplete message",
          all ({ presetFrames[0], presetFrames[1], other[0] }), { { 0x11, { 0, 1, 0, 1, 0, 0, 1, 0 }, 0x11 } } },
        { "a direct frame ends the reassembly; its later chunks are ignored",
          all ({ presetFrames[0], kDirectProbe, presetFrames[1], presetFrames[2] }),
          { { 0x12000000, { 0x02, 0x0C }, 0x11 } } },
        { "a frame from another port is ignored", { { other[0], true } }, {} },
        { "a zero-length message is ignored", { { Bytes {} } }, {} },
        { "an empty system-exclusive message is ignored", { { Bytes { 0xF0, 0xF7 } } }, {} },
        { "a first chunk with data length 0 is complete at once", all (chunks (0x10013, {})), { { 0x10013, {}, 0x11 } } },
        { "compression on: an uncompressed command never reaches the host", all (bootAck), {}, "97", true },
        { "compression on: the data are unpacked", all (packedFrames), { { 0x10, preset, 0x11 } }, "97", true },
        { "compression on: a failed decompression drops the message", all (chunks (0x10, Bytes { 0xFF, 0xFF, 0xFF })), {}, "97", true },
        { "compression on: an empty payload is delivered with no bytes", all (chunks (0x10013, {})), { { 0x10013, {}, 0x11 } }, "97", true },
        { "firmware-update mode: chunk frames go to the updater", all (other), {}, "97", false, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (run (c), c.expected) << c.what;
}

TEST_F (ReceivePath, ShapesThatAreIgnoredAndReadsThatStayInsideTheMessage)
{
    const auto frame = chunks (0x11, Bytes { 7, 8 })[0];
    Bytes oddNibbles = frame;
    oddNibbles.insert (oddNibbles.end() - 1, 0x05); // the odd last byte is dropped
    Bytes noEnd (frame.begin(), frame.end() - 1);   // read to the end of the message
    Bytes mixedHead = frame;
    mixedHead[2] = 0x48;                            // F0 21 48 passes the acceptance test
    Bytes foreign = frame;
    foreign[1] = 0x22;
    // The head still says 2 while three more bytes follow, so the length field, not the frame's
    // size, decides how much is delivered.
    Bytes longer = join ({ Bytes (frame.begin(), frame.end() - 1), nibbles ({ 9, 9, 9 }), { 0xF7 } }); // more data than its head says
    // Only the 13 bytes before the data, with neither data nor F7. The next frame adds just the
    // F7, which is enough to be delivered with no bytes.
    Bytes shortDirect (kDirectProbe.begin(), kDirectProbe.begin() + 13);
    Bytes emptyDirect = join ({ Bytes (kDirectProbe.begin(), kDirectProbe.begin() + 13), { 0xF7 } });
    // Command and length need eight decoded bytes, so with five the length cannot be read in full.
    const auto shortFirst = chunk (8, 0, Bytes { 0, 0, 0, 0x11, 2 });                   // five decoded bytes
    const auto orphan = chunk (300, 191, Bytes { 1, 2, 3 });                              // no reassembly running
    // Decoded bytes 0 to 7 are the command and length, so data at offset 5 would overwrite part of
    // the length of the message being assembled.
    const auto below8 = chunk (300, 5, Bytes { 1, 2, 3 });                                // offset 5 is inside the head

    const std::vector<Case> cases {
        { "an odd nibble is dropped", { { oddNibbles } }, { { 0x11, { 7, 8 }, 0x11 } } },
        { "a frame without its F7 is read to its end", { { noEnd } }, { { 0x11, { 7, 8 }, 0x11 } } },
        { "each head position is tested on its own", { { mixedHead } }, { { 0x11, { 7, 8 }, 0x11 } } },
        { "another head is ignored", { { foreign } }, {} },
        { "four bytes are too few", { { Bytes { 0xF0, 0x21, 0x25, 0xF7 } } }, {} },
        { "only the data length is delivered", { { longer } }, { { 0x11, { 7, 8 }, 0x11 } } },
        { "a direct frame of 13 bytes is ignored", { { shortDirect } }, {} },
        { "a direct frame of 14 bytes has no bytes", { { emptyDirect } }, { { 0x12000000, {}, 0x11 } } },
        { "a first chunk of five bytes is ignored", { { shortFirst } }, {} },
        { "a following chunk without a reassembly is ignored", { { orphan } }, {} },
        { "a chunk offset inside the payload head is refused",
          { { chunks (0x10, sequence (466))[0] }, { below8 } }, {} },
        { "a chunk of 13 bytes is ignored", { { Bytes (frame.begin(), frame.begin() + 13) } }, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (run (c), c.expected) << c.what;
}
} // namespace
