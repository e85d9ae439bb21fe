/*
 * Turns the strip's fixed design coordinates into pixels. stripLayout() checks its input and
 * multiplies each box by the scale, which it stores in the Layout; switchAt() later applies that
 * same scale to the switch boxes, so switches and other controls stay aligned.
 */
#include "pages/input_channel/strip_layout.h"

#include <cmath>

namespace input_strip
{
namespace
{
// The boxes are in unscaled design units. lowWide covers exactly lowLeft and lowRight together:
// 112 + 112 = 224.
juce::Rectangle<float> designBox (Place place)
{
    switch (place)
    {
        case Place::moduleLeft: return { 4, 12, 112, 68 };
        case Place::moduleRight: return { 116, 12, 112, 68 };
        case Place::lowLeft: return { 4, 88, 112, 68 };
        case Place::lowRight: return { 116, 88, 112, 68 };
        case Place::lowWide: return { 4, 88, 224, 68 };
        case Place::polarity: return { 82, 164, 68, 68 };
        case Place::mute: return { 134, 488, 80, 72 };
        case Place::solo: return { 134, 568, 80, 72 };
    }
    return {};
}
} // namespace

juce::Rectangle<float> Layout::switchAt (Place place) const
{
    const auto d = designBox (place);
    return { d.getX() * scale, d.getY() * scale, d.getWidth() * scale, d.getHeight() * scale };
}

Layout stripLayout (double scaleIn, float nameWidth)
{
    Layout l;
    if (! std::isfinite (scaleIn) || scaleIn <= 0 || ! std::isfinite (nameWidth))
    {
        // The scale defaults to 1, so it must be set to 0 for switchAt() to give empty boxes too.
        l.scale = 0.0f;
        return l;
    }
    const auto s = static_cast<float> (scaleIn);
    const auto box = [s] (float x, float y, float w, float h) { return juce::Rectangle<float> (x * s, y * s, w * s, h * s); };
    l.scale = s;
    l.panel = box (0, 0, designWidth, designHeight);
    l.send = box (51, 246, 130, 162);
    l.pan = box (2, 416, 228, 60);
    // At scale 1 the cover is inset by (228 - 214) / 2 = 7 and (60 - 51.4) / 2 = 4.3, so it starts
    // at 9, 420.3.
    l.panCover = l.pan.withSizeKeepingCentre (214 * s, 51.4f * s);
    l.fader = box (10, 488, 100, 497);
    l.meterWell = box (126, 648, 96, 324);
    l.meter = box (126, 651, 96, 318);
    l.separator = box (8, 999, 216, 6);
    // Centres the name: a width of 80 starts at x = 76, one of 160 at 36.
    l.name = box ((designWidth - nameWidth) / 2, 1017, nameWidth, 28);
    return l;
}
} // namespace input_strip
