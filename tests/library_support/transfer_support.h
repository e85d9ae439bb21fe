#pragma once

// What the tests of whole transfers through the C interface share: data to send, and waiting for
// the transfer's last report.

#include <cstdint>
#include <vector>

#include "library_host.h"
#include "message_loop.h"

namespace library_testing
{
// `count` bytes counting up from `start` in steps of 7.
inline std::vector<std::uint8_t> pattern (std::size_t count, std::uint8_t start)
{
    std::vector<std::uint8_t> bytes (count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t> (start + i * 7);
    return bytes;
}

// Runs the message loop until the host got a report that ends a transfer (any but a packet's or a
// block's, whose first value is 1). Message thread.
inline bool transferEnded()
{
    return testing_support::pumpUntil ([] {
        const auto& p = library_host::progressMessages();
        return ! p.empty() && p.back().a != 1;
    });
}
} // namespace library_testing
