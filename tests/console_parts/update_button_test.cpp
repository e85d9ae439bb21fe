// The "Update" button presses on a click only.
#include "widgets/update_button.h"

#include "ui_driver.h"

#include <gtest/gtest.h>

namespace
{
TEST (UpdateButton, PressesOnAClickNotOnAReleaseAfterADragIn)
{
    // The surface is larger than the button, so a point beside the button still lands in the
    // window: x -40 in the button's coordinates is x 60 here.
    juce::Component surface;
    surface.setBounds (0, 0, 300, 120);
    UpdateButton button;
    button.setBounds (100, 20, 166, 68);
    surface.addAndMakeVisible (button);
    testing_support::TestWindow window (surface);
    int presses = 0;
    button.onPress = [&] { ++presses; };

    const struct
    {
        // Printed when a case fails, to tell the rows apart.
        const char* what;
        juce::Point<float> from, via, to; // in the button's coordinates
        int presses;
    } cases[] = {
        { "click", { 80, 34 }, { 80, 34 }, { 80, 34 }, 1 },
        { "moved inside", { 10, 10 }, { 60, 40 }, { 150, 60 }, 1 },
        { "dragged out", { 80, 34 }, { 120, 34 }, { 190, 34 }, 0 },
        { "dragged in", { -40, 34 }, { -10, 34 }, { 80, 34 }, 0 },
    };
    for (const auto& c : cases)
    {
        presses = 0;
        window.pressDragRelease (button, c.from, c.via, c.to);
        EXPECT_EQ (presses, c.presses) << c.what;
    }

    // The last drag case expects no press, so the counter stands at 0 here and the click alone
    // could raise it.
    button.setEnabled (false);
    window.click (button, { 80, 34 });
    EXPECT_EQ (presses, 0) << "disabled";
}
} // namespace
