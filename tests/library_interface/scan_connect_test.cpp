// Scanning and connecting through the C interface, over virtual ports.
#include <gtest/gtest.h>

#include "QZUSBTools.h"
#include "message_loop.h"
#include "scripted_device.h"

using library_testing::Bytes;
using library_testing::hex;
using library_testing::ScriptedDevice;

namespace
{
// The scan callback has no context argument, so recordFound can hand over its result only through
// a global. It gains one inner vector per callback and has to be cleared before a test looks at
// it.
std::vector<std::vector<std::int32_t>> reports;

void recordFound (const std::int32_t* indexes, std::int32_t count)
{
    // Copies the indexes during the call, so the test does not depend on the caller's array
    // afterwards.
    reports.emplace_back (indexes, indexes + count);
}

void onReceive (void*, std::uint32_t, const std::uint8_t*, std::uint32_t, std::int32_t) {}
void onState (void*, std::int32_t) {}

// Opens two ports by their list indexes with both callbacks set. The interface takes the callbacks
// as void*, so the compiler no longer checks their signatures: onReceive and onState must keep the
// parameter lists the library calls them with.
void* connect (std::int32_t input, std::int32_t output)
{
    return connectDevice (input, output, "97", reinterpret_cast<void*> (&onReceive),
                          reinterpret_cast<void*> (&onState), nullptr);
}

class ScanAndConnect : public ::testing::Test
{
protected:
    ScanAndConnect() { reports.clear(); }

    library_testing::VirtualPortsInUse virtualPorts;
};
} // namespace

TEST_F (ScanAndConnect, ReportsMatchingPortsInAscendingOrder)
{
    // Created in this order, the ports get the indexes 0, 1 and 2. A port matches when its name
    // contains the text, so the third one counts despite its prefix and suffix.
    ScriptedDevice first ("Miravel Deck II");
    ScriptedDevice other ("Some Keyboard");
    ScriptedDevice second ("USB Miravel Deck II MIDI 2");

    scanInDevice ("Miravel Deck II", &recordFound);
    scanOutDevice ("Miravel Deck II", &recordFound);
    scanInDevice ("", &recordFound);
    EXPECT_EQ (reports, (std::vector<std::vector<std::int32_t>> { { 0, 2 }, { 0, 2 }, { 0, 1, 2 } }));
}

TEST (OperatingSystemPorts, VirtualPortsAreNotListedWhileSwitchedOff)
{
    ScriptedDevice mixer ("Miravel Deck II virtual");
    // A plain TEST has no fixture constructor to empty the list, so what an earlier test left is
    // cleared here.
    reports.clear();
    scanInDevice ("Miravel Deck II virtual", &recordFound);
    scanOutDevice ("Miravel Deck II virtual", &recordFound);
    EXPECT_TRUE (reports.empty());
}

TEST_F (ScanAndConnect, NoMatchDoesNotCallBack)
{
    ScriptedDevice other ("Some Keyboard");
    scanInDevice ("Miravel Deck II", &recordFound);
    scanOutDevice ("miravel deck ii", &recordFound);   // case counts
    EXPECT_TRUE (reports.empty());
}

TEST_F (ScanAndConnect, NullArgumentsAreRefused)
{
    ScriptedDevice mixer;
    scanInDevice (nullptr, &recordFound);
    scanOutDevice ("Miravel", nullptr);
    EXPECT_TRUE (reports.empty());
    EXPECT_EQ (connectDevice (0, 0, nullptr, reinterpret_cast<void*> (&onReceive), nullptr, nullptr), nullptr);
    EXPECT_EQ (connectDevice (0, 0, "97", nullptr, nullptr, nullptr), nullptr);
    // ... and leave the ports free
    auto* device = connect (0, 0);
    // A refused call that had kept the input open would make this connect fail.
    EXPECT_NE (device, nullptr);
    disConnectDevice (device);
}

TEST_F (ScanAndConnect, ConnectsAndWritesTheDirectProbeAtOnce)
{
    ScriptedDevice mixer;
    auto* device = connect (0, 0);
    ASSERT_NE (device, nullptr);
    EXPECT_TRUE (checkDeviceConnecting (device));

    // The frame has arrived when this call returns, with no message loop run in between, unlike
    // the queued commands of the next test.
    EXPECT_EQ (sendMidiMessage (device, 0x12000000, nullptr, 0, 17), 0);
    EXPECT_EQ (mixer.received(), std::vector<Bytes> { hex ("F0 21 25 7E 49 55 53 48 11 12 00 00 00 02 0C F7") });
    disConnectDevice (device);
    EXPECT_FALSE (checkDeviceConnecting (device));
}

TEST_F (ScanAndConnect, QueuedMessagesGoOutOnTheLibrarysTimer)
{
    ScriptedDevice mixer;
    auto* device = connect (0, 0);
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (setDeviceCompress (device, 0));

    const std::uint8_t value[] { 0x00, 0x00, 0xA0, 0xC1 };
    // Identifiers count up from 0 in queueing order, and the frames below arrive in that same
    // order.
    EXPECT_EQ (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);
    EXPECT_EQ (sendMidiMessage (device, 0x000B0010, value, 4, 0x112), 1);   // tag: the low byte of the kind
    EXPECT_EQ (sendMidiMessage (device, 0x11, nullptr, 0, 17), 2);

    // The library's own timer sends these, and it fires only while the message loop is pumped.
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return mixer.receivedCount() == 3; }));
    const auto frames = mixer.received();
    EXPECT_EQ (frames[0], hex ("F0 21 25 7E 4A 55 53 48 11 08 00 00 00 00 00 00 01 00 00 01 03 00 00 00 00 00 00 00 00 F7"));
    EXPECT_EQ (frames[1], hex ("F0 21 25 7E 4A 55 53 48 12 0C 00 00 00"
                               " 00 00 00 0B 00 00 01 00 00 04 00 00 00 00 00 00 00 00 00 00 0A 00 0C 01 F7"));
    // Thirteen header bytes come first, then two per payload byte, so byte 20 = 13 + 2 * 3 + 1 is
    // the low nibble of the command's last byte: 1 for 0x11.
    EXPECT_EQ (frames[2][20], 0x01);
    disConnectDevice (device);
}

TEST_F (ScanAndConnect, CompressionIsOnOnlyForTheValueOne)
{
    ScriptedDevice mixer;
    auto* device = connect (0, 0);
    ASSERT_NE (device, nullptr);
    const Bytes data (64, 0x00);

    // The call succeeds for 2 as well, so its result says that the setting was taken, not that
    // compression is on.
    EXPECT_TRUE (setDeviceCompress (device, 2));
    sendMidiMessage (device, 0x80010, data.data(), 64, 18);
    EXPECT_TRUE (setDeviceCompress (device, 1));
    sendMidiMessage (device, 0x80010, data.data(), 64, 18);

    ASSERT_TRUE (testing_support::pumpUntil ([&] { return mixer.receivedCount() == 2; }));
    const auto frames = mixer.received();
    EXPECT_EQ (frames[0][9], 72);         // P = 8 + 64: not compressed
    // Byte 9 holds the low seven bits of the payload length. 72 fits in seven bits, so for these
    // two messages this byte alone can be compared.
    EXPECT_LT (frames[1][9], 72);         // compressed
    disConnectDevice (device);
}

TEST_F (ScanAndConnect, AnIndexOutsideTheListGivesNoDevice)
{
    ScriptedDevice mixer;
    // One device is listed, so 0 is the only valid index on either side; 1 is just past the end
    // and -1 before the start.
    EXPECT_EQ (connect (1, 0), nullptr);
    EXPECT_EQ (connect (0, -1), nullptr);
}

TEST_F (ScanAndConnect, AnOutputThatFailsToOpenGivesNullAndLeavesTheInputFree)
{
    ScriptedDevice mixer;
    // The two flags are for the input and the output in turn, so only the output fails here.
    qzvmSetOpenFailure (mixer.getId(), 0, 1);
    EXPECT_EQ (connect (0, 0), nullptr);

    qzvmSetOpenFailure (mixer.getId(), 0, 0);
    auto* device = connect (0, 0);     // virtual inputs open for one device at a time
    EXPECT_NE (device, nullptr);
    disConnectDevice (device);
}
