// The `layout` command of miravel-mix-emulated: one device-log line per control now shown in the
// main window, "<ms> layout - <id> x y w h", with its bounds relative to the top-left corner of
// the window's X window in physical pixels, so that a test outside the process can click it
// (xdotool mousemove --window <window> x y click 1). Message thread.
#pragma once

#include <string>
#include <vector>

#include "utils/layout_targets.h"

namespace emulated_app
{
// The line of a target whose bounds are in the window's logical pixels, at `scale` physical
// pixels per logical one (1 where that is not a positive finite number).
std::string layoutLine (long long time, const LayoutTarget& target, double scale);

// The lines of the main window's controls now; none while no main window is showing.
std::vector<std::string> layoutLines (long long time);
} // namespace emulated_app
