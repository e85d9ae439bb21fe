#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace runner
{
// The sizes (square, in pixels) at which the main window carries the program's icon.
inline constexpr int programIconSizes[] { 16, 24, 32, 48, 64, 128, 256 };

// The program's icon (the picture installed into the desktop's icon theme, embedded in the
// program) drawn at each of programIconSizes, in that order; none when it could not be read.
// Message thread only.
std::vector<juce::Image> programIcons();
} // namespace runner
