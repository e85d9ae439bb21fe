#pragma once

// An overlay host of a window's size, attached to the application's navigator key while it lives.
#include "runtime/overlay_host.h"
#include "utils/navigator_key.h"

namespace dialog_testing
{
struct Navigator
{
    explicit Navigator (int width = 1107, int height = 843)
    {
        host.setSize (width, height);
        navigatorKey().attach (&host);
    }
    ~Navigator() { navigatorKey().attach (nullptr); }
    runtime::OverlayHost host;
};
}
