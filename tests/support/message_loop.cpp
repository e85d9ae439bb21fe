/*
 * Both waits run JUCE's dispatch loop in 2 ms slices and use the steady clock, so wall-clock
 * changes cannot stretch them.
 */
#include "message_loop.h"

#include <juce_events/juce_events.h>

namespace testing_support
{
bool pumpUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (! condition())
    {
        // Asks once more, as the condition may have become true since the loop's test.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return true;
}

void pumpFor (std::chrono::milliseconds duration)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
}
}
