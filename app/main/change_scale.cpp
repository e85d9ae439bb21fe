#include "main/change_scale.h"

#include "utils/screen_globals.h"
#include "style/ui_scale.h"

#include <cmath>

double changeScale2 (plugins::WindowSize newSize)
{
    auto& old = oldSize();
    // A side that is not a positive finite number keeps the scale as it is.
    const auto usable = [] (double side) { return std::isfinite (side) && side > 0.0; };
    if (newSize.height != old.height && usable (newSize.height))
        uiScale = newSize.height / kWindowSizeH();
    if (newSize.width != old.width && usable (newSize.width))
        uiScale = newSize.width / kWindowSizeW();
    old = newSize;
    return uiScale;
}
