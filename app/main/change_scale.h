#pragma once

#include "runtime/plugins/window_manager.h"

// Recomputes uiScale from a new window size against the design size and gives it: the side
// that changed since oldSize decides (the width when both did); oldSize takes the new size.
// Message thread only.
double changeScale2 (plugins::WindowSize newSize);
