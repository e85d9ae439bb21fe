// Boot transfers through the C interface against the emulated mixer, over the virtual ports and
// on the library's own timer: what its boot loader stored, the progress the host got, and when
// the host's own messages go out again.
#include <gtest/gtest.h>

#include "QZUSBTools.h"
#include "boot_folder.h"
#include "deck/DeckEmulator.h"
#include "library_host.h"
#include "transfer_support.h"
#include "message_loop.h"

using library_host::ProgressMessage;
using library_testing::pattern;
using library_testing::BootFolder;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// Each test calls connect() itself, because the tests differ in compression; until then `device`
// is null.
class BootToEmulator : public ::testing::Test
{
protected:
    BootToEmulator()
    {
        library_host::install();
        // The list is shared by the whole process, so reports of an earlier test would otherwise
        // count here.
        library_host::progressMessages().clear();
    }

    // The body runs before the members are destroyed, so the library lets go of the device while
    // the emulated mixer still exists.
    ~BootToEmulator() override { disConnectDevice (device); }

    void connect (bool compress)
    {
        device = library_host::connect ("Miravel Deck II", "97", compress);
        // A failed assertion leaves only this helper; the test itself runs on with a null device.
        ASSERT_NE (device, nullptr);
        deviceProcessCallback (device, reinterpret_cast<void*> (&library_host::onProgress));
    }

    // The packs differ on purpose: one fits in a single block and has its base in the usual eight
    // digits, the other spans blocks, lies in a subfolder and has an ID too large for one byte.
    std::string describeTwoPacks()
    {
        folder.write ("one.bin", first);
        folder.write ("images/two.bin", second);
        return folder.describe ("[General]\nFirmwareNum = 2\n"
                                "[Firmware]\nPatch = /one.bin\nBase = 0x08000000\nID = 1\nMark = 2\n"
                                "[Firmware2]\nPatch = /images/two.bin\nBase = 0x1F\nID = 300\nMark = 7\n");
    }

    // Whether a request 0x10013 sent now reaches the mixer.
    bool requestGoesOut()
    {
        // Drops what came earlier, so that an old request can't pass for the one sent now.
        mixer.clearReceived();
        if (sendMidiMessage (device, 0x10013, nullptr, 0, 17) < 0)
            return false;
        // Gives up after two seconds, so a test that expects false waits for the full time.
        return testing_support::pumpUntil ([&] {
            const auto received = mixer.received();
            return ! received.empty() && received.back().command == 0x10013;
        }, std::chrono::milliseconds (2000));
    }

    deck::DeckEmulator mixer;
    void* device = nullptr;
    BootFolder folder;
    const Bytes first { 1, 2, 3 };
    // 2100 bytes are 1024 + 1024 + 52; the last block is filled up to 1024, and each block goes
    // out as 1026 bytes with its two-byte sum.
    const Bytes second = pattern (2100, 0x40);   // three blocks
};
} // namespace

TEST_F (BootToEmulator, AWholeTransferStoresEveryPackAndReportsEachBlockThenDone)
{
    connect (true);   // compression on: boot messages travel uncompressed all the same
    deck::BootKnobs knobs;
    knobs.shortAcknowledgements = 3;   // ignored by the library
    mixer.setBootKnobs (knobs);

    ASSERT_EQ (deviceStartBoot (device, describeTwoPacks().c_str()), 0);
    ASSERT_TRUE (library_testing::transferEnded());

    // After the state come the bytes sent in this pack and the pack's own size. The first counts
    // filling and sums, so 3 bytes are reported as 1026, and the second pack ends at 3 × 1026 =
    // 3078, beyond its 2100. The count starts again with each pack.
    EXPECT_EQ (library_host::progressMessages(),
               (std::vector<ProgressMessage> { { device, 1, 1026, 3, 1 }, { device, 1, 1026, 2100, 1 },
                                               { device, 1, 2052, 2100, 1 }, { device, 1, 3078, 2100, 1 },
                                               { device, 0, 0, 0, 1 } }));
    // The ID 300 arrives as its low byte, 300 - 256 = 44, and the base 0x1F is 31. The stored data
    // has its real length, without the filling.
    EXPECT_EQ (mixer.bootImages(), (std::vector<deck::BootImage> { { 1, 2, 0x08000000, first }, { 44, 7, 31, second } }));
    EXPECT_EQ (mixer.bootRefusals(), 0u);
    EXPECT_TRUE (requestGoesOut());
}

TEST_F (BootToEmulator, ARefusedBlockEndsTheTransferWithAFailureReport)
{
    connect (false);
    deck::BootKnobs knobs;
    // Messages count from zero, and the header is message 0.
    knobs.refuseMessage = 1;   // the first block
    mixer.setBootKnobs (knobs);

    ASSERT_EQ (deviceStartBoot (device, describeTwoPacks().c_str()), 0);
    ASSERT_TRUE (library_testing::transferEnded());
    // The refused block still has its progress report; the failure follows as a report of its own,
    // with state -1.
    EXPECT_EQ (library_host::progressMessages(),
               (std::vector<ProgressMessage> { { device, 1, 1026, 3, 1 }, { device, -1, 0, 0, 1 } }));
    EXPECT_TRUE (mixer.bootImages().empty());
    EXPECT_TRUE (requestGoesOut());
}

TEST_F (BootToEmulator, ASilentMixerHoldsTheTransferUntilAFailedStartEndsIt)
{
    connect (false);
    deck::BootKnobs knobs;
    knobs.silent = true;
    mixer.setBootKnobs (knobs);

    ASSERT_EQ (deviceStartBoot (device, describeTwoPacks().c_str()), 0);
    testing_support::pumpFor (std::chrono::milliseconds (400));
    EXPECT_TRUE (library_host::progressMessages().empty()) << "waits for the header's acknowledgement";
    EXPECT_FALSE (requestGoesOut()) << "the send queue waits while the transfer runs";

    // A start without a description fails with -2, and that failure also ends the transfer already
    // running, which the silent mixer would have kept waiting.
    EXPECT_EQ (deviceStartBoot (device, nullptr), -2);
    ASSERT_TRUE (library_testing::transferEnded());
    EXPECT_EQ (library_host::progressMessages(), (std::vector<ProgressMessage> { { device, -1, 0, 0, 1 } }));
    // The queue must be released after a failure just as after a complete transfer.
    EXPECT_TRUE (requestGoesOut());
}
