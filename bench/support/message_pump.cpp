/*
 * Alternates between testing the condition and dispatching at most one waiting JUCE message,
 * yielding the processor when none is waiting.
 */
#include "message_pump.h"

#include <thread>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace bench_support
{
bool pumpUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (! condition())
    {
        // The last test still counts a condition that came true just after the loop's own.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::yield();
    }
    return true;
}
} // namespace bench_support
