// Requests and writes reaching the emulated mixer, the records the device keeps of them, and the
// mixer's messages reaching the bus.
#include "device_link_fixture.h"

#include <regex>

#include "deck/DeckFrames.h"
#include "message_loop.h"

using namespace device_link_test;
using testing_support::pumpUntil;

namespace
{
// The value travels as four bytes, lowest first: 1 arrives as 01 00 00 00.
QZPayload intValue (int64_t value)
{
    return { { "value", QZMapDataEle (4, "int", QZNumber (value)) } };
}

// The value travels as a 32-bit float, lowest byte first: -47.0 is 0xc23c0000 and arrives as 00 00
// 3c c2.
QZPayload floatValue (double value)
{
    return { { "value", QZMapDataEle (4, "float", QZNumber (value)) } };
}

// Compares address, kind and identifier, and leaves out whatever else a record may hold.
bool sameRecord (const QZMIDIMessage& a, const QZMIDIMessage& b)
{
    return a.address == b.address && a.kind == b.kind && a.id == b.id;
}
} // namespace

class DeviceSendTest : public DeviceLinkTest
{
protected:
    void SetUp() override
    {
        // The base must come first: it turns on virtual ports and creates the event log that
        // waitForDevice reads.
        DeviceLinkTest::SetUp();
        deck = &plugDeck();
        device = waitForDevice();
        ASSERT_NE (device, nullptr);
        device->setDeviceCompress(); // as the connection handshake does first
        deck->setCompression (false);
    }

    // Not owned: the deck belongs to the base's list and is gone once the base's TearDown has
    // cleared it.
    deck::DeckEmulator* deck = nullptr;
    std::shared_ptr<QZDevice> device;
};

TEST_F (DeviceSendTest, RequestsAndWritesReachTheMixerWithTheirKindAndBytes)
{
    const auto request = device->requestMessage (0x11);
    const auto mute = device->sendMessage (0x1090010, intValue (1));
    const auto fader = device->sendMessage (0xb0010, floatValue (-47.0));
    const auto probe = device->requestMessage (0x12000000);
    ASSERT_TRUE (waitForReceived (*deck, 4));

    // This is a copy of the deck's list, so the probe can be taken out below without touching the
    // emulator.
    auto received = deck->received();
    ASSERT_EQ (received.size(), 4u);
    // The direct probe goes out at once, ahead of the queue.
    const auto direct = std::find_if (received.begin(), received.end(),
                                      [] (const auto& m) { return m.framing == deck::Framing::direct; });
    ASSERT_NE (direct, received.end());
    EXPECT_EQ (direct->command, 0x12000000u);
    EXPECT_EQ (direct->tag, deck::kRequestTag);
    // With the probe removed, the queued messages are left in the order they were sent and can be
    // checked by index.
    received.erase (direct);

    EXPECT_EQ (received[0].command, 0x11u);
    EXPECT_EQ (received[0].tag, 17);
    EXPECT_TRUE (received[0].data.empty());
    EXPECT_EQ (received[1].command, 0x1090010u);
    EXPECT_EQ (received[1].tag, 18);
    EXPECT_EQ (received[1].data, (deck::Bytes { 0x01, 0x00, 0x00, 0x00 }));
    EXPECT_EQ (received[2].command, 0xb0010u);
    EXPECT_EQ (received[2].tag, 18);
    EXPECT_EQ (received[2].data, (deck::Bytes { 0x00, 0x00, 0x3c, 0xc2 }));
    // The mixer has not just received the write but also applied it to its state.
    EXPECT_EQ (deck->state().presetInteger (0x1090010), 1u);

    // One record per message, with the library's identifiers.
    const std::vector<QZMIDIMessage> expected { { 0x11, 17, 0 }, { 0x1090010, 18, 1 }, { 0xb0010, 18, 2 }, { 0x12000000, 17, 0 } };
    const auto& pending = device->getPendingMessages();
    ASSERT_EQ (pending.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE (sameRecord (pending[i], expected[i])) << i;
    EXPECT_TRUE (sameRecord (request, expected[0]));
    EXPECT_TRUE (sameRecord (mute, expected[1]));
    EXPECT_TRUE (sameRecord (fader, expected[2]));
    EXPECT_TRUE (sameRecord (probe, expected[3]));

    // A console line per message: local time with milliseconds, then the address in hex.
    const std::regex sentLine (R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}-上位机发送的请求命令地址：([0-9a-f]+)$)");
    std::vector<std::string> addresses;
    for (const auto& line : console.lines())
    {
        // The match refers to characters of the text it searched, so the string needs a name and
        // must outlive the use of match[1].
        const auto text = line.toStdString();
        if (std::smatch match; std::regex_match (text, match, sentLine))
            addresses.push_back (match[1]);
    }
    EXPECT_EQ (addresses, (std::vector<std::string> { "11", "1090010", "b0010", "12000000" }));
}

// Five calls leave four records. The writes to 0x90010 keep one each (0 and 1); the second write
// to address 1 replaces identifier 2 with 3; the request to address 1 is of another kind and is
// added as 4.
TEST_F (DeviceSendTest, OnlyARepeatedMessageToAddressOneReplacesItsRecord)
{
    device->sendMessage (0x90010, intValue (1));
    device->sendMessage (0x90010, intValue (0));
    device->sendMessage (1, intValue (1));
    device->sendMessage (1, intValue (2));
    device->requestMessage (1);
    // All five messages still reach the mixer: replacing concerns the record and not the sending.
    ASSERT_TRUE (waitForReceived (*deck, 5));

    const auto& pending = device->getPendingMessages();
    ASSERT_EQ (pending.size(), 4u);
    EXPECT_EQ (pending[0].address, 0x90010u);
    EXPECT_EQ (pending[1].address, 0x90010u);
    EXPECT_TRUE (sameRecord (pending[2], { 1, 18, 3 }));
    EXPECT_TRUE (sameRecord (pending[3], { 1, 17, 4 }));
}

TEST_F (DeviceSendTest, ThePendingListKeepsOnlyTheLastRecords)
{
    // The library reports no completion: without a bound the list grew with every write.
    const auto writes = QZDevice::pendingLimit + 40;
    for (size_t i = 0; i < writes; ++i)
        device->sendMessage (0xb0010, intValue (static_cast<int> (i)));
    ASSERT_TRUE (waitForReceived (*deck, writes));

    const auto& pending = device->getPendingMessages();
    ASSERT_EQ (pending.size(), QZDevice::pendingLimit);
    // The oldest went first: the list ends with the last write and starts 40 writes in.
    EXPECT_EQ (pending.back().id - pending.front().id, static_cast<int32_t> (QZDevice::pendingLimit - 1));
    device->sendMessageOver (pending.back().id);
    // The list is held by reference, so the removal shows here without asking the device again.
    EXPECT_EQ (pending.size(), QZDevice::pendingLimit - 1);
}

TEST_F (DeviceSendTest, MixerMessagesArriveAsNoticesWithTheirAddressAndBytes)
{
    const std::array<float, 10> levels { -60.f, -12.5f, 0.f, -3.f, -100.f, -1.f, -20.f, -30.f, -6.f, -0.5f };
    ASSERT_TRUE (deck->sendMeters (levels));
    ASSERT_TRUE (deck->sendDirect (0x12000000, {}));
    ASSERT_TRUE (pumpUntil ([this] { return events->notices.size() >= 2; }));

    // The expected bytes are the ten levels in order, four bytes each, 40 in all.
    deck::Bytes meterBytes;
    for (const auto level : levels)
    {
        const auto bytes = deck::floatBytes (level);
        meterBytes.insert (meterBytes.end(), bytes.begin(), bytes.end());
    }
    ASSERT_EQ (events->notices.size(), 2u);
    EXPECT_EQ (events->notices[0].address, 0xb0011u);
    EXPECT_EQ (events->notices[0].data, meterBytes);

    // A direct frame comes with its bytes as they travelled (coded data and checksum).
    const auto frame = deck::buildDirectFrame (0x12000000, {});
    EXPECT_EQ (events->notices[1].address, 0x12000000u);
    // The frame's first 13 bytes and its last one are cut off, and the rest must equal the notice.
    // Even with an empty payload the expected bytes are therefore taken from a built frame.
    EXPECT_EQ (events->notices[1].data, deck::Bytes (frame.begin() + 13, frame.end() - 1));
}

TEST_F (DeviceSendTest, ARequestIsAnsweredThroughTheBus)
{
    device->requestMessage (0x11);
    ASSERT_TRUE (pumpUntil ([this] { return ! events->notices.empty(); }));
    EXPECT_EQ (events->notices[0].address, 0x11u);
    // The state is copied once so that begin and end belong to the same object. The answer must
    // equal the mixer's own global block byte for byte.
    const auto global = deck->state().global;
    EXPECT_EQ (events->notices[0].data, deck::Bytes (global.begin(), global.end()));
}
