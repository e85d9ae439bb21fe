#pragma once

#include "style/ui_scale.h"

// Named font sizes: the design size times uiScale at the moment they are read.
struct StSize
{
    static float title() { return scaled (36); }
    static float smallTitle() { return scaled (32); }
    static float medium() { return scaled (28); }
    static float small() { return scaled (24); }
    static float ultrasmall() { return scaled (20); }

    // A design size times uiScale.
    static float scaled (double designSize) { return static_cast<float> (designSize * uiScale); }
};
