/*
 * Turns the calling thread's JUCE message loop until a condition holds or a deadline passes. Both
 * waits share the loop in pumpWith and differ only in the step they hand it; pumpFor waits on a
 * condition that never holds.
 */
#include "message_loop.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace testing_support
{
namespace
{
// Runs `step` until `condition` holds or `limit` passes.
template <typename Step>
bool pumpWith (const std::function<bool()>& condition, std::chrono::milliseconds limit, Step step)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (! condition())
    {
        // Reached only after the condition was asked, so even a zero limit succeeds when it
        // already holds.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        step();
    }
    return true;
}
} // namespace

bool pumpUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return pumpWith (condition, limit, [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (2); });
}

bool pumpUntilPromptly (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return pumpWith (condition, limit, [] {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::yield();
    });
}

void pumpFor (std::chrono::milliseconds duration)
{
    pumpUntil ([] { return false; }, duration);
}
}
