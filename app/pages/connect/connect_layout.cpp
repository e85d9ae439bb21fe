/*
 * Converts design units to pixels through StSize::scaled and builds centred boxes from the
 * results.
 */
#include "pages/connect/connect_layout.h"

#include "utils/screen_globals.h"
#include "style/size.h"

namespace connect_layout
{
float px (double designUnits)
{
    return StSize::scaled (designUnits);
}

juce::Rectangle<float> designWindow (juce::Rectangle<float> area)
{
    return area.withSizeKeepingCentre (px (kWindowSizeW()), px (kWindowSizeH()));
}

juce::Rectangle<float> centredBox (juce::Rectangle<float> column, float top, double w, double h)
{
    // A column centred at 400 and a width of 200 pixels give a left edge of 300.
    const auto width = px (w);
    return { column.getCentreX() - width / 2.0f, top, width, px (h) };
}
} // namespace connect_layout
