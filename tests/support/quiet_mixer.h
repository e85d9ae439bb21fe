// Waiting for an emulated mixer to go quiet. Message thread only: the wait runs the message loop.
#pragma once

#include <chrono>

#include "deck/DeckEmulator.h"
#include "message_loop.h"

namespace testing_support
{
// Runs the loop until `deck` received nothing new for `quiet` (the send queue drained), for at
// most `limit`.
inline void waitUntilQuiet (const deck::DeckEmulator& deck, std::chrono::milliseconds quiet,
                            std::chrono::milliseconds limit = std::chrono::milliseconds (5000))
{
    auto count = deck.receivedCount();
    auto last = std::chrono::steady_clock::now();
    pumpUntil ([&] {
        if (deck.receivedCount() != count)
        {
            count = deck.receivedCount();
            last = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - last >= quiet;
    }, limit);
}
} // namespace testing_support
