#pragma once

#include <functional>

#include "runtime/one_shot_timer.h"
#include "runtime/plugins/window_manager.h"

// The main window's resize, maximise and close events as the connect screen takes them: it
// stores the window's size for the next start (half a second after the last of a burst of
// resizes; 1071 x 843 half a second after maximising to a width of 1071 or more) and closes the
// window a second after the first close request. Works on the window manager while the host has
// it. Message thread only.
class WindowKeeper
{
public:
    // The window manager, or none once the host has let it go (at the end of the run).
    static plugins::WindowManager* windowManager();

    void resized();
    void maximised();

    // A close request: `wait` runs now, and a second later `beforeClose`, then the window closes
    // (prevent-close off). Requests after the first only write their console line.
    void closeRequested (std::function<void()> wait, std::function<void()> beforeClose);

private:
    void storeWindowSize();
    void storeMaximisedSize();

    OneShotTimer resizeTimer, maximiseDelay, closeDelay;
    bool closing = false;
};
