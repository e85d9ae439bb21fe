/*
 * Holds state shared by the screens; the two window sizes freeze at their first call, so a later
 * change of uiScale leaves them alone.
 */
#include "utils/screen_globals.h"

#include "style/ui_scale.h"

double kWindowSizeW()
{
    static const double width = 1582.0 * uiScale;
    return width;
}

double kWindowSizeH()
{
    static const double height = 1204.0 * uiScale;
    return height;
}

plugins::WindowSize& oldSize()
{
    static plugins::WindowSize size;
    return size;
}

plugins::PreferencesStore* prefs = nullptr;

bool isMicPage = true;
