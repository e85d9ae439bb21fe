/*
 * Stacks the master section's parts from the top down, each placed from the bottom edge of the one
 * before, so changing one height or gap shifts everything below it.
 */
#include "pages/bus_controller/bus_controller_layout.h"

#include <cmath>

BusControllerLayout busControllerLayout (juce::Rectangle<float> panel, double scale, juce::Rectangle<float> meter,
                                         float meterRow)
{
    // A scale that is not finite or not positive becomes 0, which collapses the scaled parts
    // instead of spreading NaN through the rectangles.
    const auto s = std::isfinite (scale) && scale > 0.0 ? static_cast<float> (scale) : 0.0f;
    const auto cx = panel.getCentreX(), y = panel.getY();
    // `top` is already in pixels, while width and height are design units: at scale 0.5 a width of
    // 212 gives 106 pixels, starting 53 left of the centre.
    const auto centred = [&] (float top, float width, float height) {
        return juce::Rectangle<float> (cx - width * s / 2, top, width * s, height * s);
    };

    BusControllerLayout layout;
    layout.logo1 = centred (y + 20 * s, 72, 72);
    layout.logo2 = centred (layout.logo1.getBottom() + 8 * s, 160, 48);
    layout.meterWell = centred (layout.logo2.getBottom() + 18 * s, 212, 630);
    const auto row = std::isfinite (meterRow) ? meterRow : 0.0f;
    // The meter's size is taken as pixels, unscaled. Its row, not its full height, is centred in
    // the well: at scale 1 a row of 530 starts 50 below the top of the 630 high well.
    layout.meter = juce::Rectangle<float> (meter.getWidth(), meter.getHeight())
                       .withPosition (cx - meter.getWidth() / 2, layout.meterWell.getCentreY() - row / 2);
    layout.dspBox = centred (layout.meterWell.getBottom() + 16 * s, 208, 80);
    layout.dspRec = { layout.dspBox.getX() + 8 * s, layout.dspBox.getY() + 10 * s, 92 * s, 60 * s };
    // 100 is the button's width of 92 plus a margin of 8, mirroring the left button.
    layout.dspMon = layout.dspRec.withX (layout.dspBox.getRight() - 100 * s);
    layout.mute = centred (layout.dspBox.getBottom() + 16 * s, 224, 68);
    layout.mono = centred (layout.mute.getBottom() + 12 * s, 224, 68);
    return layout;
}
