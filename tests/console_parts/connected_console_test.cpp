// The console on a connected emulated mixer: shown once the handshake ends, hidden while the
// mixer is away, shown again for the next connection.
#include "connected_console.h"

namespace
{
using testing_support::ConnectedConsole;

TEST_F (ConnectedConsole, WritesReachTheMixerExactlyAndTheConsoleShowsAgainAfterAReconnection)
{
    ASSERT_TRUE (console().isVisible());

    const auto from = mark();
    presetModel().setPresetData (0xb0010, 0, -20.0);
    presetModel().setPresetData (0x90010, 1, 1);
    EXPECT_EQ (writesSince (from), (std::vector<std::string> { "0x000b0010 0000a0c1", "0x01090010 01000000" }));

    deck->unplug();
    ASSERT_TRUE (testing_support::pumpUntil ([this] { return page->status() == ConnectionStatus::notConnected; }));
    EXPECT_FALSE (console().isVisible());
    deck->plug();
    ASSERT_TRUE (testing_support::pumpUntil ([this] { return page->status() == ConnectionStatus::connected; }));
    EXPECT_TRUE (console().isVisible());
}
} // namespace
