// The boot transfer's example on the wire: every frame the library writes, byte for byte, while
// the emulated mixer's boot loader acknowledges each message. The mixer sits behind a port pair
// that keeps a copy of each frame before handing it on.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "QZUSBTools.h"
#include "boot_folder.h"
#include "byte_lists.h"
#include "deck/DeckDevice.h"
#include "library_host.h"
#include "qz_virtual_midi.h"
#include "transfer_support.h"

using library_host::ProgressMessage;
using testing_support::Bytes;
using testing_support::chunks;
using testing_support::join;

namespace
{
// The mixer without its own ports, on a virtual port pair that records what the library writes.
// Frames arrive on the library's writing thread.
class RecordedMixer
{
public:
    RecordedMixer() : id (qzvmAddDevice ("Recorded Deck", &fromHost, this)) {}
    ~RecordedMixer() { qzvmRemoveDevice (id); }

    std::vector<Bytes> frames() const
    {
        const std::lock_guard guard (lock);
        return written;
    }

    deck::DeckDevice mixer { [this] (deck::ByteView message) {
        return qzvmSendToHost (id, message.data(), static_cast<std::int32_t> (message.size())) == 0;
    } };

private:
    static void fromHost (void* context, const std::uint8_t* bytes, std::int32_t length)
    {
        auto& self = *static_cast<RecordedMixer*> (context);
        {
            const std::lock_guard guard (self.lock);
            self.written.emplace_back (bytes, bytes + length);
        }
        self.mixer.receiveFromHost ({ bytes, static_cast<std::size_t> (length) });
    }

    const std::int32_t id;
    mutable std::mutex lock;
    std::vector<Bytes> written;
};
} // namespace

TEST (BootExampleOnTheWire, HeaderSixBlockChunksAndEndGoOutAsTheExampleSaysAndReportsFollowInOrder)
{
    library_host::install();
    library_host::progressMessages().clear();
    RecordedMixer recorded;
    auto* device = library_host::connect ("Recorded Deck");
    ASSERT_NE (device, nullptr);
    const std::unique_ptr<void, decltype (&disConnectDevice)> connection (device, &disConnectDevice);
    deviceProcessCallback (device, reinterpret_cast<void*> (&library_host::onProgress));

    library_testing::BootFolder folder;
    folder.write ("boot.bin", { 1, 2, 3 });
    const auto description = folder.describe ("[General]\nFirmwareNum = 1\n[Firmware]\nPatch = /boot.bin\n"
                                              "Base = 0x08000000\nID = 1\nMark = 2\n");
    ASSERT_EQ (deviceStartBoot (device, description.c_str()), 0);
    ASSERT_TRUE (library_testing::transferEnded());

    std::vector<Bytes> expected = chunks (0x500000A, { 1, 2, 1, 0, 3, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0x15, 0 }, 0x12);
    for (auto& frame : chunks (0x500000C, join ({ { 1, 2, 3 }, Bytes (1021, 0), { 6, 0 } }), 0x12))
        expected.push_back (frame);
    expected.push_back (chunks (0x500000B, { 1, 0, 0x55, 0x55 }, 0x12).front());
    EXPECT_EQ (recorded.frames(), expected);
    ASSERT_EQ (expected.size(), 8u);

    EXPECT_EQ (library_host::progressMessages(),
               (std::vector<ProgressMessage> { { device, 1, 1026, 3, 1 }, { device, 0, 0, 0, 1 } }));
    EXPECT_EQ (recorded.mixer.bootImages(), (std::vector<deck::BootImage> { { 1, 2, 0x08000000, { 1, 2, 3 } } }));
}
