// Requests, writes and probes sent through the C interface, as the emulated mixer reads them.
#include <gtest/gtest.h>

#include <numeric>

#include "QZUSBTools.h"
#include "deck/DeckEmulator.h"
#include "message_loop.h"
#include "scripted_device.h"

namespace
{
using deck::Bytes;

// The scan callback has no context argument, so the indexes come back through this variable.
std::vector<std::int32_t> lastScan;
void keepIndexes (const std::int32_t* indexes, std::int32_t count) { lastScan.assign (indexes, indexes + count); }
void onReceive (void*, std::uint32_t, const std::uint8_t*, std::uint32_t, std::int32_t) {}

// Connects to the emulated mixer by port name. The constructor can't assert, so `device` may be
// null and each test checks it first.
class LibraryToEmulator : public ::testing::Test
{
protected:
    LibraryToEmulator()
    {
        lastScan.clear();
        scanInDevice ("Miravel Deck II", &keepIndexes);
        // The last match is taken when several ports have the name; -1 stands for none.
        const auto input = lastScan.empty() ? -1 : lastScan.back();
        // Without this, a scan that never calls back would leave the input's index to be taken for
        // the output's.
        lastScan.clear();
        scanOutDevice ("Miravel Deck II", &keepIndexes);
        const auto output = lastScan.empty() ? -1 : lastScan.back();
        device = connectDevice (input, output, "97", reinterpret_cast<void*> (&onReceive), nullptr, nullptr);
    }

    // Runs before the members go, so the library disconnects while the mixer still exists.
    ~LibraryToEmulator() override { disConnectDevice (device); }

    // Waits for at least `count` messages, not exactly that many; a test that must rule out extra
    // ones checks the size afterwards.
    bool waitForMessages (std::size_t count)
    {
        return testing_support::pumpUntil ([&] { return mixer.receivedCount() >= count; });
    }

    // Declared before the mixer, so it is built first and destroyed last.
    library_testing::VirtualPortsInUse virtualPorts;
    deck::DeckEmulator mixer;
    void* device = nullptr;
};
} // namespace

TEST_F (LibraryToEmulator, RequestsAndWritesArriveAsSentInOrder)
{
    ASSERT_NE (device, nullptr);
    // The library compresses unless told otherwise, and this test leaves the mixer's compression
    // setting alone.
    ASSERT_TRUE (setDeviceCompress (device, 0));

    Bytes preset (466);
    // The values count up from 9 and wrap: index 246 holds 255 and index 247 holds 0. A chunk lost
    // or swapped on the way would show in the comparison.
    std::iota (preset.begin(), preset.end(), std::uint8_t { 9 });   // several chunks
    const Bytes value { 0x00, 0x00, 0xA0, 0xC1 };
    // Accepted messages are numbered from 0 for each connection, and the number is the result: 0,
    // 1, 2.
    EXPECT_EQ (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);
    EXPECT_EQ (sendMidiMessage (device, 0x000B0010, value.data(), 4, 18), 1);
    EXPECT_EQ (sendMidiMessage (device, 0x10, preset.data(), static_cast<std::int32_t> (preset.size()), 18), 2);

    ASSERT_TRUE (waitForMessages (3));
    const auto received = mixer.received();
    ASSERT_EQ (received.size(), 3u);
    EXPECT_EQ (received[0].command, 0x10013u);
    EXPECT_EQ (received[0].tag, 17);
    EXPECT_TRUE (received[0].data.empty());
    EXPECT_EQ (received[1].command, 0x000B0010u);
    EXPECT_EQ (received[1].tag, 18);
    EXPECT_EQ (received[1].data, value);
    EXPECT_EQ (received[2].command, 0x10u);
    EXPECT_EQ (received[2].data, preset);
    EXPECT_EQ (mixer.refusedCount(), 0u);
}

TEST_F (LibraryToEmulator, CompressedWritesDecompressOnTheMixer)
{
    ASSERT_NE (device, nullptr);
    // Has to be set before the message arrives, or the mixer would read the compressed bytes as
    // plain ones.
    mixer.setCompression (true);   // the library compresses by default

    // 1200 bytes are four full runs of 0 to 255 and 176 more, so the data repeats.
    Bytes data (1200);
    std::iota (data.begin(), data.end(), std::uint8_t { 0 });
    EXPECT_EQ (sendMidiMessage (device, 0x80010, data.data(), static_cast<std::int32_t> (data.size()), 18), 0);

    ASSERT_TRUE (waitForMessages (1));
    EXPECT_EQ (mixer.received()[0].data, data);
    EXPECT_EQ (mixer.refusedCount(), 0u);
}

TEST_F (LibraryToEmulator, TheFirmwareProbeIsOneDirectFrame)
{
    // Neither side's compression is touched here, and the mixer still takes the probe without
    // refusing it.
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (sendMidiMessage (device, 0x12000000, nullptr, 0, 17), 0);
    ASSERT_TRUE (waitForMessages (1));
    EXPECT_EQ (mixer.received()[0].framing, deck::Framing::direct);
    EXPECT_EQ (mixer.received()[0].command, 0x12000000u);
    EXPECT_EQ (mixer.refusedCount(), 0u);
}

TEST_F (LibraryToEmulator, TheJumpToTheUpdaterLosesTheDevice)
{
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (setDeviceCompress (device, 0));
    const Bytes on { 1, 0, 0, 0 };
    EXPECT_EQ (sendMidiMessage (device, 0x30013, on.data(), 4, 18), 0);

    // The mixer unplugs itself once it has read the write, so the test waits for that before
    // asking the library.
    ASSERT_TRUE (testing_support::pumpUntil ([&] { return ! mixer.isPlugged(); }));
    EXPECT_FALSE (checkDeviceConnecting (device));
    // The check has made the library forget the device, so the destructor must not hand over the
    // old handle; it passes null instead.
    device = nullptr;
}
