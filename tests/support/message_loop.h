#pragma once

// Runs the JUCE message loop of the calling (message) thread for tests and benchmarks.

#include <chrono>
#include <functional>

namespace testing_support
{
// Runs the loop in slices of 2 ms until `condition` holds or the time limit passes. Returns
// whether the condition held.
bool pumpUntil (const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::milliseconds (5000));

// The same, one message at a time and without sleeping between them, so that it returns as soon
// as the work that makes `condition` true is done: a benchmark's wall time ends when its work
// does. Keeps a core busy while it waits.
bool pumpUntilPromptly (const std::function<bool()>& condition,
                        std::chrono::milliseconds limit = std::chrono::seconds (30));

// Runs the message loop for a while, for checks that something does NOT happen.
void pumpFor (std::chrono::milliseconds duration);
}
