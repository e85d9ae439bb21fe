// The library against the emulated mixer over virtual ports: requests and their replies as the
// host receives them, writes landing in the mixer, notices, compression, restart and unplugging.
#include <gtest/gtest.h>

#include <thread>

#include "byte_lists.h"
#include "deck/DeckEmulator.h"
#include "library_host.h"
#include "message_loop.h"
#include "QZUSBTools.h"

namespace
{
using testing_support::le32;
using deck::Bytes;
using library_host::dataMessages;
using testing_support::pumpUntil;

constexpr const char* kName = "Miravel Deck II";

// The emulator is a member, so its ports exist before SetUp connects and are still there when
// TearDown disconnects.
class ReceiveEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library_host::install();
        // Both lists are shared by the whole test program, so whatever an earlier test left in
        // them must go before this one counts messages.
        dataMessages().clear();
        library_host::stateMessages().clear();
        device = library_host::connect (kName);
        ASSERT_NE (device, nullptr);
    }

    // A test that loses its device sets the pointer to null, so the old handle is not disconnected
    // here.
    void TearDown() override
    {
        if (device != nullptr)
            disConnectDevice (device);
    }

    // The result is not checked by the callers; they judge a send by the reply or by what the
    // emulator recorded.
    std::int32_t send (std::uint32_t command, std::int32_t kind, const Bytes& data = {})
    {
        return sendMidiMessage (device, static_cast<std::int32_t> (command), data.data(),
                                static_cast<std::int32_t> (data.size()), kind);
    }

    // The count runs from SetUp, not from the last wait: a test that has already seen one message
    // asks for 2 to get the next. More than `count` also passes, so tests that need an exact
    // number check the size themselves.
    bool waitForData (std::size_t count)
    {
        return pumpUntil ([&] { return dataMessages().size() >= count; });
    }

    deck::DeckEmulator deck;
    void* device = nullptr;
};

TEST_F (ReceiveEndToEnd, HandshakeRequestsComeBackWithTheMixersExactBytes)
{
    send (0x10013, 17);
    send (0x10, 17);
    send (0x11, 17);
    ASSERT_TRUE (waitForData (3));

    // Local copies, so that begin() and end() below belong to one array.
    const auto preset = deck.state().preset;
    const auto global = deck.state().global;
    const auto& got = dataMessages();
    ASSERT_EQ (got.size(), 3u);
    EXPECT_EQ (got[0].command, 0x10013u);
    EXPECT_TRUE (got[0].data.empty());
    EXPECT_EQ (got[1].command, 0x10u);
    EXPECT_EQ (got[1].data, Bytes (preset.begin(), preset.end()));
    EXPECT_EQ (got[2].command, 0x11u);
    EXPECT_EQ (got[2].data, Bytes (global.begin(), global.end()));
    for (const auto& message : got)
    {
        // The requests went out with 17, which is 0x11: the reply carries the request's own tag.
        EXPECT_EQ (message.tag, 0x11);
        EXPECT_EQ (message.device, device);
    }

    const auto record = deck.received();
    ASSERT_EQ (record.size(), 3u);
    EXPECT_EQ (record[1].command, 0x10u);
    EXPECT_EQ (record[1].tag, 17);
}

TEST_F (ReceiveEndToEnd, WritesLandInTheMixersState)
{
    send (0x20b0010, 18, deck::floatBytes (-12.5f));
    send (0x1090010, 18, le32 (1));
    send (0x60011, 18, le32 (1));
    // An effect write is three values in a row: effect 1, parameter 4, value 3.0. It is read back
    // below as effectParameter (1, 4).
    Bytes effect = le32 (1);
    for (const auto& part : { le32 (4), deck::floatBytes (3.f) })
        effect.insert (effect.end(), part.begin(), part.end());
    send (0x80010, 18, effect);
    // No reply is awaited for a write, so the emulator's own count shows when all four have
    // arrived.
    ASSERT_TRUE (pumpUntil ([&] { return deck.receivedCount() >= 4; }));

    const auto state = deck.state();
    // Exact comparison is fine here, as -12.5 and 3 have exact float representations.
    EXPECT_EQ (state.presetReal (0x20b0010), -12.5f);
    EXPECT_EQ (state.presetInteger (0x1090010), 1u);
    EXPECT_EQ (state.globalSwitch (0x60011), 1);
    EXPECT_EQ (state.effectParameter (1, 4), 3.f);
    EXPECT_EQ (deck.received()[0].tag, 18);

    // This command puts the default preset back. The count includes the four writes above, hence
    // five.
    send (0x20013, 18);
    ASSERT_TRUE (pumpUntil ([&] { return deck.receivedCount() >= 5; }));
    EXPECT_EQ (deck.state().preset, deck::DeckState::defaultPreset());
}

TEST_F (ReceiveEndToEnd, CompressedRepliesAreUnpackedAndEmptyOnesStillArrive)
{
    // Each end has its own switch, and both are turned on before the first message.
    setDeviceCompress (device, 1);
    deck.setCompression (true);
    send (0x1030010, 18, le32 (1)); // travels compressed; the mixer unpacks it
    send (0x10013, 17);
    send (0x10, 17);
    // Two, not three: the write brings no data message. It was sent first, so its effect is looked
    // up once the later requests have been answered.
    ASSERT_TRUE (waitForData (2));

    const auto preset = deck.state().preset;
    EXPECT_EQ (deck.state().presetInteger (0x1030010), 1u);
    EXPECT_EQ (dataMessages()[0].command, 0x10013u);
    EXPECT_TRUE (dataMessages()[0].data.empty());
    EXPECT_EQ (dataMessages()[1].data, Bytes (preset.begin(), preset.end()));
}

TEST_F (ReceiveEndToEnd, NoticesAndMetersOfTheMixersOwnAccord)
{
    std::array<float, 10> levels {};
    // Levels run 0, -3, -6 and so on down to -27, so each position has a value of its own.
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = -3.f * static_cast<float> (i);
    ASSERT_TRUE (deck.sendMeters (levels));
    ASSERT_TRUE (deck.sendNotice (0x20011));
    ASSERT_TRUE (deck.sendEffectNotice (1, 2));
    ASSERT_TRUE (waitForData (3));

    const auto& got = dataMessages();
    EXPECT_EQ (got[0].command, 0xb0011u);
    // Ten floats of four bytes. The size must hold before the last one is cut out: index 9 starts
    // at byte 36 and holds 9 * -3 = -27.
    ASSERT_EQ (got[0].data.size(), 40u);
    EXPECT_EQ (deck::floatFromBytes (deck::ByteView (got[0].data).subspan (36, 4)), -27.f);
    EXPECT_EQ (got[1].command, 0x20011u);
    EXPECT_EQ (got[1].data, le32 (0));
    EXPECT_EQ (got[2].command, 0x80010u);
    EXPECT_EQ (got[2].data.size(), 12u);
}

TEST_F (ReceiveEndToEnd, UnplugDuringAReassemblyLosesOnlyThatMessage)
{
    const auto preset = deck.state().preset;
    const auto frames = deck::buildChunkFrames (deck::buildPayload (0x10, Bytes (preset.begin(), preset.end())));
    ASSERT_EQ (frames.size(), 3u);
    ASSERT_TRUE (deck.sendRaw (frames[0]));
    ASSERT_TRUE (deck.sendNotice (0x30011)); // a whole message arrives, ending the reassembly
    ASSERT_TRUE (waitForData (1));
    // Opens a second reassembly, which is still waiting for its other two frames when the cable
    // goes.
    ASSERT_TRUE (deck.sendRaw (frames[0]));

    deck.unplug();
    EXPECT_FALSE (deck.sendRaw (frames[1])) << "nothing travels while unplugged";
    EXPECT_FALSE (checkDeviceConnecting (device));
    // The library has reported this device gone; clearing the pointer now also covers an assertion
    // below that ends the test early.
    device = nullptr;
    // The state message comes through the message loop, so it is seen only after pumping.
    ASSERT_TRUE (pumpUntil ([] { return ! library_host::stateMessages().empty(); }));
    EXPECT_EQ (library_host::stateMessages()[0].state, -1);

    deck.plug();
    device = library_host::connect (kName);
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (deck.sendRaw (frames[1])); // the rest of the old message finds no reassembly
    ASSERT_TRUE (deck.sendRaw (frames[2]));
    // A request with a known reply marks the end of the wait: the leftover frames were sent before
    // it.
    send (0x11, 17);
    ASSERT_TRUE (waitForData (2));
    // The wait above ends at the second message; the extra time lets a wrongly completed third one
    // show up.
    testing_support::pumpFor (std::chrono::milliseconds (50));
    ASSERT_EQ (dataMessages().size(), 2u);
    EXPECT_EQ (dataMessages()[0].command, 0x30011u);
    EXPECT_EQ (dataMessages()[1].command, 0x11u);
}

TEST_F (ReceiveEndToEnd, OnlyTheUpdaterAnswersTheFirmwareProbe)
{
    // Silence can't be waited for, so a request that is answered follows the probe. If the probe
    // had a reply too, the size check would find two messages.
    send (0x12000000, 17);
    send (0x10013, 17);
    ASSERT_TRUE (waitForData (1));
    testing_support::pumpFor (std::chrono::milliseconds (50));
    ASSERT_EQ (dataMessages().size(), 1u) << "the normal firmware leaves the probe unanswered";
    EXPECT_EQ (dataMessages()[0].command, 0x10013u);

    send (0x30013, 18);
    // The mixer leaves the bus and returns as the updater, so the test waits for both steps before
    // connecting again.
    ASSERT_TRUE (pumpUntil ([&] { return ! deck.isPlugged(); }));
    EXPECT_FALSE (checkDeviceConnecting (device));
    device = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return deck.isPlugged(); }));
    EXPECT_EQ (deck.mode(), deck::DeckMode::updater);

    device = library_host::connect (kName);
    ASSERT_NE (device, nullptr);
    send (0x12000000, 17);
    // The reply from before the restart is still in the list, which puts the probe's answer at
    // index 1.
    ASSERT_TRUE (waitForData (2));
    EXPECT_EQ (dataMessages()[1].command, 0x12000000u);
    EXPECT_EQ (dataMessages()[1].data, (Bytes { 0x02, 0x0C }));
    EXPECT_EQ (dataMessages()[1].tag, 0x11);
}

TEST_F (ReceiveEndToEnd, AnotherConnectNameGetsEveryMessageRaw)
{
    // SetUp connected under the default name; the raw connection replaces it.
    disConnectDevice (device);
    device = library_host::connect (kName, "Deck");
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (deck.sendNotice (0x40011));
    ASSERT_TRUE (waitForData (1));

    const auto frame = deck::buildChunkFrames (deck::buildPayload (0x40011, le32 (1)))[0];
    EXPECT_EQ (dataMessages()[0].command, 0u);
    EXPECT_EQ (dataMessages()[0].tag, 0);
    // Nothing is decoded: command and tag are 0, and the data is the whole frame except its last
    // byte.
    EXPECT_EQ (dataMessages()[0].data, Bytes (frame.begin(), frame.end() - 1));
}
TEST_F (ReceiveEndToEnd, NoticesStreamInWhileTheHostWrites)
{
    constexpr int kNotices = 300;
    constexpr int kWrites = 20;
    // Meters come from a second thread while this one writes and pumps.
    std::thread mixer ([this] {
        std::array<float, 10> levels {};
        for (int i = 0; i < kNotices; ++i)
        {
            // One level changes per notice: i = 73 sets levels[3] to -13.
            levels[static_cast<std::size_t> (i % 10)] = -static_cast<float> (i % 60);
            deck.sendMeters (levels);
        }
    });
    for (int i = 0; i < kWrites; ++i)
        send (0xb0010, 18, deck::floatBytes (-static_cast<float> (i)));
    // The result is kept rather than asserted at once: returning with the thread still joinable
    // would terminate the program.
    const bool all = pumpUntil ([&] {
        return dataMessages().size() >= kNotices && deck.receivedCount() >= kWrites;
    });
    mixer.join();
    ASSERT_TRUE (all);
    for (const auto& message : dataMessages())
    {
        EXPECT_EQ (message.command, 0xb0011u);
        EXPECT_EQ (message.data.size(), 40u);
    }
    // Writes must land in order, so the last one, -19, remains.
    EXPECT_EQ (deck.state().presetReal (0xb0010), -static_cast<float> (kWrites - 1));
}
} // namespace
