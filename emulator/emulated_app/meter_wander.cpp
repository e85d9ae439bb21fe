#include "meter_wander.h"

#include <cmath>
#include <cstddef>

namespace emulated_app
{
std::array<float, 10> wanderingLevels (double seconds, bool peaks)
{
    // A swing's top lasts about 0.09 / pace seconds above this (3 to 8 notices at 30 Hz).
    constexpr double peakAbove = 0.999;
    std::array<float, 10> levels {};
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const double pace = 0.35 + 0.07 * static_cast<double> (i); // radians a second
        const double swing = std::sin (seconds * pace + static_cast<double> (i));
        levels[i] = peaks && swing > peakAbove ? 0.0f : static_cast<float> (-30.0 + 29.0 * swing);
    }
    return levels;
}
} // namespace emulated_app
