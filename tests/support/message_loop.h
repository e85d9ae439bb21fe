#pragma once

#include <chrono>
#include <functional>

namespace testing_support
{
// Runs the JUCE message loop of the calling (message) thread until `condition` holds or the time
// limit passes. Returns whether the condition held.
bool pumpUntil (const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::milliseconds (5000));

// Runs the message loop for a while, for checks that something does NOT happen.
void pumpFor (std::chrono::milliseconds duration);
}
