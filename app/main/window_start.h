#pragma once

#include "runtime/plugins/preferences_store.h"
#include "runtime/plugins/window_manager.h"

// The window's size at start: "window_width" and "window_height" when stored, else 0.6 of the
// design size (the width less 56): 915.6 x 722.4.
plugins::WindowSize startWindowSize (const plugins::PreferencesStore& store);

// The options the window opens with: that size, centred, between 0.5 and 0.7 of the design
// size, a transparent background, the title "Miravel Mix V1.0.0".
plugins::WindowOptions startWindowOptions (plugins::WindowSize size);

// Makes the window resizable and asks the window manager to show it with `options`; once it is
// ready: the size again (animated), show, focus, then the design aspect ratio and resizable again.
void showStartWindow (plugins::WindowManager& windows, const plugins::WindowOptions& options);
