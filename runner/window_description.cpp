/*
 * Holds the starting look of the main window and works out where its outer frame stands on the
 * screen.
 */
#include "window_description.h"

namespace runner
{
juce::Rectangle<int> WindowDescription::frameOn (const juce::Displays& displays, juce::BorderSize<int> frameBorder) const
{
    const auto size = frameBorder.addedTo (juce::Rectangle<int> (contentWidth, contentHeight));
    // Without a primary display the frame stays uncentred: a border of 4 left and 30 top puts its
    // corner at (-4, -30).
    if (const auto* primary = displays.getPrimaryDisplay())
        return size.withCentre (primary->userArea.getCentre());
    return size;
}

WindowDescription mainWindowDescription()
{
    WindowDescription description;
    description.title = "Miravel Mix";
    description.contentWidth = 916;
    description.contentHeight = 722;
    description.titleBarButtons = juce::DocumentWindow::allButtons;
    description.resizable = true;
    description.background = juce::Colour (0xFF1B1C1D);
    return description;
}
} // namespace runner
