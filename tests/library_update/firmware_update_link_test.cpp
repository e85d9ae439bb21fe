// Firmware updates through the C interface over the virtual ports. The updater is played here: it
// answers the probe with a packet size, every phase start, and acknowledges everything else,
// keeping the data of the packets it took. Its answers go out on the writing thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "QZUSBTools.h"
#include "firmware_files.h"
#include "library_host.h"
#include "message_loop.h"
#include "qz_virtual_midi.h"

using firmware_testing::Bytes;
using firmware_testing::makeFile;

namespace
{
constexpr std::uint16_t packetSize = 3;

class PlayedUpdater
{
public:
    PlayedUpdater() : id (qzvmAddDevice ("Miravel Deck II", &receive, this)) {}
    ~PlayedUpdater() { qzvmRemoveDevice (id); }

    std::vector<Bytes> received() const { const std::lock_guard l (mutex); return messages; }
    Bytes joinedData() const { const std::lock_guard l (mutex); return data; }

    std::atomic<bool> silent { false };

private:
    static void receive (void* context, const std::uint8_t* bytes, std::int32_t length)
    {
        static_cast<PlayedUpdater*> (context)->take (Bytes (bytes, bytes + length));
    }

    void take (const Bytes& m)
    {
        const std::lock_guard l (mutex);
        messages.push_back (m);
        if (silent || m.size() < 5 || m[0] != 0xF0 || m[2] != 0x48)
            return;   // the packet protocol: the updater answers none of it
        if (m[3] == 0x01)
        {
            Bytes answer (39, 0);
            answer[0] = 0xF0; answer[1] = 0x7E; answer[2] = 0x48; answer[3] = 0x01;
            answer[36] = packetSize >> 4; answer[37] = packetSize & 0x0F; answer[38] = 0xF7;
            send (answer);
        }
        else if (m[3] == 0x7F)
            send ({ 0xF0, 0x7E, 0x48, 0x7F, m[4], 0x00, 0xF7 });
        else if (m[3] != 0x09)
        {
            if (m[3] == 0x04)
                for (std::size_t i = 5; i + 4 < m.size(); i += 2)
                    data.push_back (static_cast<std::uint8_t> ((m[i] << 4) | m[i + 1]));
            send ({ 0xF0, 0x7E, 0x48, 0x03, 0x7F, 0xF7 });
        }
    }

    void send (const Bytes& m) { qzvmSendToHost (id, m.data(), static_cast<std::int32_t> (m.size())); }

    const std::int32_t id;
    mutable std::mutex mutex;
    std::vector<Bytes> messages;
    Bytes data;
};

class FirmwareOverPorts : public ::testing::Test
{
protected:
    FirmwareOverPorts()
    {
        library_host::install();
        library_host::progressMessages().clear();
        device = library_host::connect ("Miravel Deck II");
        if (device != nullptr)
            deviceProcessCallback (device, reinterpret_cast<void*> (&library_host::onProgress));
    }

    ~FirmwareOverPorts() override
    {
        disConnectDevice (device);
        std::filesystem::remove (path);
    }

    std::string writeFile (const Bytes& bytes)
    {
        std::ofstream (path, std::ios::binary).write (reinterpret_cast<const char*> (bytes.data()),
                                                      static_cast<std::streamsize> (bytes.size()));
        return path.string();
    }

    bool finished()
    {
        return testing_support::pumpUntil ([] {
            const auto& p = library_host::progressMessages();
            return ! p.empty() && p.back().a != 1;
        });
    }

    static bool isPacketProtocol (const Bytes& m) { return m.size() > 2 && m[2] != 0x48; }

    PlayedUpdater updater;
    void* device = nullptr;
    std::filesystem::path path = std::filesystem::temp_directory_path()
                                 / ("qz_firmware_link_" + std::to_string (::getpid()) + ".bin");
};
} // namespace

TEST_F (FirmwareOverPorts, AWholeUpdateSendsEverySectionReportsInOrderAndThenLetsTheQueueGo)
{
    ASSERT_NE (device, nullptr);
    Bytes first (10), second (7);
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<std::uint8_t> (0xA0 + i);
    for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<std::uint8_t> (0x30 + i);
    const auto file = writeFile (makeFile ({ { 16, second }, { 0, first } }));

    ASSERT_EQ (deviceStartUpdate (device, file.c_str()), 0);
    ASSERT_GE (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);   // held while the update runs
    ASSERT_TRUE (finished());

    // 4 packets of section 0 and 3 of section 16, each reported when sent, then the finish.
    std::vector<library_host::ProgressMessage> expected;
    for (std::int32_t i = 0; i < 7; ++i)
        expected.push_back ({ device, 1, i, 7, 2 });
    expected.push_back ({ device, 0, 7, 7, 2 });
    EXPECT_EQ (library_host::progressMessages(), expected);

    // The sections as sent, each last packet filled with 0xFF (two 0x0F nibbles).
    Bytes sent = first;
    sent.insert (sent.end(), 2, 0xFF);
    sent.insert (sent.end(), second.begin(), second.end());
    sent.insert (sent.end(), 2, 0xFF);
    EXPECT_EQ (updater.joinedData(), sent);

    // Back in normal mode, the queued request goes out after the finish.
    ASSERT_TRUE (testing_support::pumpUntil ([&] {
        const auto m = updater.received();
        return ! m.empty() && isPacketProtocol (m.back());
    }));
    const auto received = updater.received();
    const auto finish = std::find (received.begin(), received.end(), Bytes { 0xF0, 0x7E, 0x48, 0x09, 0xF7 });
    ASSERT_NE (finish, received.end());
    EXPECT_TRUE (std::none_of (received.begin(), finish, isPacketProtocol));
}

TEST_F (FirmwareOverPorts, ARefusedFileLeavesTheDeviceInItsMode)
{
    ASSERT_NE (device, nullptr);
    auto bytes = makeFile ({ { 0, { 1, 2, 3 } } });
    bytes.pop_back();
    const auto file = writeFile (bytes);
    EXPECT_EQ (deviceStartUpdate (device, file.c_str()), -3);
    EXPECT_EQ (deviceStartUpdate (device, path.parent_path().string().c_str()), -2);
    EXPECT_EQ (deviceStartUpdate (device, nullptr), -2);
    EXPECT_EQ (deviceStartUpdate (nullptr, file.c_str()), -1);

    // Still in normal mode: a queued message goes out at once.
    ASSERT_GE (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return updater.received().size() == 1; }));
    EXPECT_TRUE (library_host::progressMessages().empty());
}

TEST_F (FirmwareOverPorts, AHostThatDrivesTimerTwoProbesASilentUpdaterAHundredTimesThenFails)
{
    ASSERT_NE (device, nullptr);
    updater.silent = true;
    const auto file = writeFile (makeFile ({ { 0, { 1 } } }));
    ASSERT_EQ (deviceStartUpdate (device, file.c_str()), 0);
    for (int i = 0; i < 101; ++i)
        timerCallback (device, 2);
    ASSERT_TRUE (finished());
    EXPECT_EQ (library_host::progressMessages(), (std::vector<library_host::ProgressMessage> { { device, -1, 0, 0, 2 } }));
    EXPECT_EQ (updater.received().size(), 100u);

    // Back in normal mode: a queued message goes out.
    ASSERT_GE (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return updater.received().size() == 101; }));
}
