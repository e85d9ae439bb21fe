// The levels of the emulated mixer's meter stream: ten levels in dB that wander over the meters'
// range, each at its own pace. Pure functions; any thread.
#pragma once

#include <array>

namespace emulated_app
{
// The ten levels `seconds` after the mixer's start. Each swings between -59 and -1 dB; with
// `peaks`, a level touches 0 dB (full scale, a clip) for a moment at the top of each of its
// swings, every 6 to 18 seconds.
std::array<float, 10> wanderingLevels (double seconds, bool peaks);
} // namespace emulated_app
