// Firmware updates through the C interface against the emulated mixer in updater mode, over the
// virtual ports: what its updater stored, the progress the host got, and the device's mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "QZUSBTools.h"
#include "deck/DeckEmulator.h"
#include "firmware_files.h"
#include "library_host.h"
#include "transfer_support.h"
#include "message_loop.h"

using firmware_testing::Bytes;
using firmware_testing::makeFile;
using library_host::ProgressMessage;
using library_testing::pattern;

namespace
{
deck::DeckEmulator::Options inUpdater()
{
    deck::DeckEmulator::Options options;
    options.mode = deck::DeckMode::updater;
    return options;
}

class FirmwareToEmulator : public ::testing::Test
{
protected:
    // The emulator is a member, so it already exists when connect looks for it by name. A failed
    // connect leaves device null, which each test asserts against first because a constructor
    // cannot use gtest's fatal assertions.
    FirmwareToEmulator()
    {
        library_host::install();
        // The report list is shared by the tests of the process, so reports of an earlier one must
        // be dropped.
        library_host::progressMessages().clear();
        device = library_host::connect ("Miravel Deck II");
        if (device != nullptr)
            deviceProcessCallback (device, reinterpret_cast<void*> (&library_host::onProgress));
    }

    // The body runs before the members are destroyed, so the library disconnects while the
    // emulator is still there.
    ~FirmwareToEmulator() override
    {
        disConnectDevice (device);
        std::filesystem::remove (path);
    }

    std::string writeFile (const Bytes& bytes)
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream (path, std::ios::binary).write (reinterpret_cast<const char*> (bytes.data()),
                                                      static_cast<std::streamsize> (bytes.size()));
        return path.string();
    }

    // Whether a packet-protocol request 0x10013 reached the mixer after the updater's last message.
    bool requestArrivedAfterTheUpdate()
    {
        // Looks at the newest message alone, so it holds once the request is the last thing the
        // mixer received.
        return testing_support::pumpUntil ([&] {
            const auto received = mixer.received();
            return ! received.empty() && received.back().framing == deck::Framing::chunked
                   && received.back().command == 0x10013;
        });
    }

    deck::DeckEmulator mixer { inUpdater() };
    void* device = nullptr;
    // The process id keeps test runs going on at the same time from sharing a file.
    std::filesystem::path path = std::filesystem::temp_directory_path()
                                 / ("qz_library_update_" + std::to_string (::getpid()) + ".bin");
};
} // namespace

TEST_F (FirmwareToEmulator, AWholeUpdateStoresEverySectionReportsInOrderAndThenLetsTheQueueGo)
{
    ASSERT_NE (device, nullptr);
    deck::UpdaterKnobs knobs;
    knobs.packetSize = 4;
    knobs.shortProbeAnswers = 2;   // ignored: the probing goes on
    knobs.repeatPacket = 2;        // sent again, with the same report
    knobs.strayChunkAt = 3;        // ignored by the library
    mixer.setUpdaterKnobs (knobs);

    const auto s0 = pattern (9, 0x10), s1 = pattern (8, 0x20), s16 = pattern (3, 0x30), s3 = pattern (5, 0x40);
    // The sections stand in the file in another order than they are sent, and the one of type 2 is
    // left out of the transfer. At 4 bytes a packet, the 9, 8, 3 and 5 bytes of types 0, 1, 16 and
    // 3 make 3, 2, 1 and 2 packets.
    const auto file = writeFile (makeFile ({ { 3, s3 }, { 2, pattern (4, 1) }, { 16, s16 }, { 1, s1 }, { 0, s0 } }));

    ASSERT_EQ (deviceStartUpdate (device, file.c_str()), 0);
    ASSERT_GE (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);   // held while the update runs
    ASSERT_TRUE (library_testing::transferEnded());

    // 3 + 2 + 1 + 2 packets; the third went out twice.
    std::vector<ProgressMessage> expected;
    // Packets count from 0, so the repeated packet 2 is the third and its report appears twice.
    // That gives nine packet reports before the closing one.
    for (std::int32_t i = 0; i < 8; ++i)
    {
        expected.push_back ({ device, 1, i, 8, 2 });
        if (i == 2)
            expected.push_back ({ device, 1, i, 8, 2 });
    }
    // The first value 0 marks success and is what ends the wait in transferEnded, which skips
    // reports that start with 1.
    expected.push_back ({ device, 0, 8, 8, 2 });
    EXPECT_EQ (library_host::progressMessages(), expected);

    EXPECT_TRUE (mixer.updaterFinished());
    EXPECT_EQ (mixer.updaterImages(), (std::map<std::uint8_t, Bytes> { { 0, s0 }, { 1, s1 }, { 16, s16 }, { 3, s3 } }));
    EXPECT_TRUE (requestArrivedAfterTheUpdate());
}

TEST_F (FirmwareToEmulator, ARefusedPhaseStartFailsTheUpdateAndTheDeviceIsNormalAgain)
{
    ASSERT_NE (device, nullptr);
    deck::UpdaterKnobs knobs;
    knobs.packetSize = 2;
    knobs.refusePhase = 1;   // after section 0
    mixer.setUpdaterKnobs (knobs);
    const auto file = writeFile (makeFile ({ { 0, pattern (4, 0) }, { 16, pattern (4, 9) } }));

    ASSERT_EQ (deviceStartUpdate (device, file.c_str()), 0);
    ASSERT_TRUE (library_testing::transferEnded());
    // Section 0 has 4 bytes and takes two packets of 2 before the refusal, which matches the 2
    // after the -1.
    EXPECT_EQ (library_host::progressMessages().back(), (ProgressMessage { device, -1, 2, 0, 2 }));
    EXPECT_FALSE (mixer.updaterFinished());

    // A request sent after the failure has to reach the mixer, so a failed update must not leave
    // the queue held.
    ASSERT_GE (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);
    EXPECT_TRUE (requestArrivedAfterTheUpdate());
}

TEST_F (FirmwareToEmulator, ARefusedFileLeavesTheDeviceInItsMode)
{
    ASSERT_NE (device, nullptr);
    auto bytes = makeFile ({ { 0, { 1, 2, 3 } } });
    // The section's entry still promises 3 bytes while the data area now has 2, so the file is
    // refused with -3.
    bytes.pop_back();
    const auto file = writeFile (bytes);
    EXPECT_EQ (deviceStartUpdate (device, file.c_str()), -3);
    // A directory cannot be read as a file and gives the same -2 as a null path.
    EXPECT_EQ (deviceStartUpdate (device, path.parent_path().string().c_str()), -2);
    EXPECT_EQ (deviceStartUpdate (device, nullptr), -2);
    // The file is still the shortened one, so getting -1 and not -3 shows that the device is
    // checked first.
    EXPECT_EQ (deviceStartUpdate (nullptr, file.c_str()), -1);

    ASSERT_GE (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);   // normal mode: out at once
    EXPECT_TRUE (requestArrivedAfterTheUpdate());
    // The request is the one message received, so the refused starts sent nothing to the mixer.
    EXPECT_EQ (mixer.receivedCount(), 1u);
    EXPECT_TRUE (library_host::progressMessages().empty());
}

TEST_F (FirmwareToEmulator, AHostThatDrivesTimerTwoProbesASilentUpdaterAHundredTimesThenFails)
{
    ASSERT_NE (device, nullptr);
    mixer.setSilent (true);
    const auto file = writeFile (makeFile ({ { 0, { 1 } } }));
    ASSERT_EQ (deviceStartUpdate (device, file.c_str()), 0);
    // The test plays the host's timer itself and need not wait between probes. The 101 calls leave
    // 100 messages at the mixer, so the probing stops at its limit.
    for (int i = 0; i < 101; ++i)
        timerCallback (device, 2);
    ASSERT_TRUE (library_testing::transferEnded());
    // The whole update yields a single report, the failure, with no packet counted.
    EXPECT_EQ (library_host::progressMessages(), (std::vector<ProgressMessage> { { device, -1, 0, 0, 2 } }));
    EXPECT_EQ (mixer.receivedCount(), 100u);

    // The mixer is still silent but goes on recording what it receives, so the request can be seen
    // without an answer.
    ASSERT_GE (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);
    EXPECT_TRUE (requestArrivedAfterTheUpdate());
}
