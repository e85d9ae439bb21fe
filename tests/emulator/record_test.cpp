// The line a received message gets in a device log.
#include <gtest/gtest.h>

#include "deck/DeckRecord.h"

namespace
{
// Builds messages with arrival times relative to a chosen start and compares the whole line
// formatDeviceLogLine() gives for chunked, direct and updater framing.
TEST (DeviceLogLine, FormatsEachKindOfMessage)
{
    const auto start = std::chrono::steady_clock::now();
    const auto at = [&] (int ms) { return start + std::chrono::milliseconds (ms); };
    struct Case
    {
        deck::ReceivedMessage message;
        const char* line;
    };
    // Chunked messages show their tag in decimal. Empty data become a dash, as does the command of
    // an updater message. A time before the start, -3 ms, prints as 0.
    const std::vector<Case> cases {
        { { at (5321), deck::Framing::chunked, 18, 0xb0010, { 0x00, 0x00, 0xa0, 0xc1 } }, "5321 18 0x000b0010 0000a0c1" },
        { { at (0), deck::Framing::chunked, 17, 0x10013, {} }, "0 17 0x00010013 -" },
        { { at (12), deck::Framing::direct, 0x11, 0x12000000, {} }, "12 direct 0x12000000 -" },
        { { at (7), deck::Framing::updater, 0, 0, { 0xF0, 0x7E, 0x48, 0x0A, 0xF7 } }, "7 fw - f07e480af7" },
        { { at (-3), deck::Framing::chunked, 18, 0xFFFFFFFF, { 0xAB } }, "0 18 0xffffffff ab" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (deck::formatDeviceLogLine (c.message, start), c.line);
}
} // namespace
