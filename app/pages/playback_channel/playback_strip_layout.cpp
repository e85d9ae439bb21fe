/*
 * Turns design units into pixel rectangles, working down from the strip's top left corner; the
 * fader and the meter keep the sizes passed in.
 */
#include "pages/playback_channel/playback_strip_layout.h"

#include <cmath>

PlaybackStripLayout playbackStripLayout (juce::Rectangle<float> strip, double scale, juce::Rectangle<float> fader,
                                         juce::Rectangle<float> meter)
{
    // A scale that is NaN, infinite, zero or negative counts as 0, so the scaled boxes collapse to
    // nothing instead of carrying NaN into the bounds.
    const auto s = std::isfinite (scale) && scale > 0.0 ? static_cast<float> (scale) : 0.0f;
    const auto x = strip.getX(), y = strip.getY();

    PlaybackStripLayout layout;
    layout.loopback = { x + 16 * s, y + 20 * s, 52 * s, 52 * s };
    layout.loopbackText = { layout.loopback.getRight() + 12 * s, layout.loopback.getY(), 152 * s, 52 * s };

    // The fader on the left, the column of MUTE and the meter on the right.
    const auto rowTop = y + 92 * s;
    layout.fader = { x + 12 * s, rowTop, fader.getWidth(), fader.getHeight() };
    // 232 - 12 - 96 = 124, so the 96 wide column ends 12 short of the right edge.
    const auto columnX = x + (232 - 12 - 96) * s;
    layout.mute = { columnX + 8 * s, rowTop, 80 * s, 72 * s };
    // The well runs from 92 + 72 + 98 = 262 to 586, which leaves 20 above the separator.
    layout.meterWell = { columnX, layout.mute.getBottom() + 98 * s, 96 * s, 324 * s };
    layout.meter = juce::Rectangle<float> (meter.getWidth(), meter.getHeight()).withCentre (layout.meterWell.getCentre());

    layout.separator = { x + 8 * s, y + 606 * s, 216 * s, 6 * s };
    layout.name = { x + 6 * s, y + 618 * s, 220 * s, 28 * s };
    return layout;
}
