/*
 * Places lamps and texts with one running x, so a wider text pushes the lamps after it to the
 * right.
 */
#include "pages/status_bar/status_bar_layout.h"

#include <cmath>

StatusBarLayout statusBarLayout (juce::Rectangle<float> bar, double scale, const std::array<float, 3>& textWidths)
{
    const auto s = std::isfinite (scale) && scale > 0.0 ? static_cast<float> (scale) : 0.0f;
    StatusBarLayout layout;
    auto x = bar.getX() + 28 * s;
    const auto lampTop = bar.getCentreY() - 26 * s;
    for (size_t i = 0; i < layout.lamps.size(); ++i)
    {
        const auto width = std::isfinite (textWidths[i]) ? std::max (textWidths[i], 0.0f) : 0.0f;
        layout.lamps[i] = { x, lampTop, 52 * s, 52 * s };
        layout.texts[i] = { layout.lamps[i].getRight() + 12 * s, bar.getCentreY() - 14 * s, width + 2 * s, 28 * s };
        // At scale 1, with the bar at 0 and a text 40 wide, the lamp spans 28 to 80, the text 92
        // to 134, and the next lamp starts at 182.
        x = layout.texts[i].getRight() + 48 * s;
    }
    return layout;
}
