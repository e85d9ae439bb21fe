#pragma once

// Runs the JUCE message loop of the calling (message) thread one message at a time until
// `condition` holds or `limit` passes, so that a benchmark's wall time ends when its work does
// (the tests' pumpUntil runs the loop in slices of 2 ms). Returns whether the condition held.

#include <chrono>
#include <functional>

namespace bench_support
{
bool pumpUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds (30));
} // namespace bench_support
