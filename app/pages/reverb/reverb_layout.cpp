/*
 * Stacks the title, menu box and knob from the panel's top edge, each placed from the bottom of
 * the one before. In design units the title spans 24 to 52, the box 76 to 144, and the knob starts
 * at 208.
 */
#include "pages/reverb/reverb_layout.h"

#include <cmath>

ReverbLayout reverbLayout (juce::Rectangle<float> panel, double scale, juce::Rectangle<float> menu,
                           juce::Rectangle<float> knob)
{
    const auto s = std::isfinite (scale) && scale > 0.0 ? static_cast<float> (scale) : 0.0f;
    ReverbLayout layout;
    layout.title = { panel.getX() + 20 * s, panel.getY() + 24 * s, panel.getWidth() - 40 * s, 28 * s };
    // 132 is half the box's width of 264, which centres it in the panel.
    layout.menuBox = { panel.getCentreX() - 132 * s, layout.title.getBottom() + 24 * s, 264 * s, 68 * s };
    layout.menu = juce::Rectangle<float> (menu.getWidth(), menu.getHeight())
                      .withPosition (layout.menuBox.getX(), layout.menuBox.getCentreY() - menu.getHeight() / 2);
    layout.knob = juce::Rectangle<float> (knob.getWidth(), knob.getHeight())
                      .withPosition (panel.getCentreX() - knob.getWidth() / 2, layout.menuBox.getBottom() + 64 * s);
    return layout;
}
