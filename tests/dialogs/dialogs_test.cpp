// The confirmation and loading dialogs as routes of an overlay host: the dialog's callbacks, its
// close button, what closes a loading dialog; and their look.
#include "message_loop.h"
#include "ui_driver.h"

#include "navigator_fixture.h"
#include "utils/component_layout.h"
#include "widgets/dialog_helper.h"
#include "widgets/qz_loading.h"

#include <gtest/gtest.h>

namespace
{
using dialog_testing::Navigator;
using testing_support::hasColourNear;
using testing_support::savePng;

// Builds a mouse event for calling a component's handler directly: no modifier keys, one click, no
// drag, pressed and released at the same point. Nothing converts the position, so it must be in
// the target's own coordinates. Hit testing is bypassed too, which is why the tests check hitTest
// separately.
juce::MouseEvent clickAt (juce::Component& target, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(), 0.0f,
             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &target, &target, now,
             at, now, 1, false };
}

// Counts how often the two handlers ran. The handlers capture it by reference, so it has to live
// for as long as a click can reach the dialog.
struct Calls
{
    int cancel = 0, confirm = 0;
};

// Shows a dialog wired to the counters and returns a plain pointer, since ownership went to
// show(). The route count of one makes this usable only while no other route is open. That check
// does not stop the test, so a caller that needs a dialog has to test the pointer itself.
MyDialog* openDialog (Navigator& nav, Calls& calls, juce::String message = "WARINING: MIRAVEL DECK II WILL BE RESET, ARE YOU SURE TO CONTINUE?")
{
    auto* dialog = MyDialog::show (std::make_unique<MyDialog> (message, [&calls] { ++calls.cancel; }, [&calls] { ++calls.confirm; }));
    EXPECT_EQ (nav.host.routeCount(), 1u);
    return dialog;
}

TEST (MyDialog, ButtonsCallTheirHandlersAndLeaveTheDialogOpen)
{
    Navigator nav;
    Calls calls;
    auto* dialog = openDialog (nav, calls);
    ASSERT_NE (dialog, nullptr);
    // The click points come from the dialog's own layout function, given its local bounds, so they
    // are already in the coordinates clickAt expects and follow any change of the layout.
    const auto layout = MyDialog::layoutFor (dialog->getLocalBounds().toFloat());
    dialog->mouseUp (clickAt (*dialog, layout.cancelButton.getCentre()));
    EXPECT_EQ (calls.cancel, 1);
    EXPECT_EQ (calls.confirm, 0);
    dialog->mouseUp (clickAt (*dialog, layout.confirmButton.getCentre()));
    EXPECT_EQ (calls.confirm, 1);
    // Both handlers have run and the route is still there: pressing a button does not close the
    // dialog by itself.
    EXPECT_EQ (nav.host.routeCount(), 1u);

    // a handler closes it, as the callers' handlers do
    dialog->close();
    // The count drops inside close(), with no message loop run in between.
    EXPECT_EQ (nav.host.routeCount(), 0u);
}

TEST (MyDialog, CloseButtonAndTapOutsideCallNeitherHandler)
{
    Navigator nav;
    Calls calls;
    auto* dialog = openDialog (nav, calls);
    const auto layout = MyDialog::layoutFor (dialog->getLocalBounds().toFloat());
    dialog->mouseUp (clickAt (*dialog, layout.closeButton.getCentre()));
    EXPECT_EQ (nav.host.routeCount(), 0u);

    // The pointer is replaced because the first dialog's route is closed. openDialog expects
    // exactly one route again, which also shows that the closed one no longer counts.
    dialog = openDialog (nav, calls);
    EXPECT_FALSE (dialog->hitTest (5, 5)) << "outside the card the barrier takes the tap";
    EXPECT_TRUE (dialog->hitTest (juce::roundToInt (layout.card.getCentreX()), juce::roundToInt (layout.card.getCentreY())));
    auto* barrier = dialog->getParentComponent();
    // The barrier is the dialog's parent and reacts to the press, not the release. The point is in
    // the barrier's coordinates, near its corner and away from the card.
    barrier->mouseDown (clickAt (*barrier, { 5, 5 }));
    EXPECT_EQ (nav.host.routeCount(), 0u);
    // The counters only go up, so a sum of zero proves that neither handler ran, either for the
    // close button or for the barrier.
    EXPECT_EQ (calls.cancel + calls.confirm, 0);
    testing_support::pumpFor (std::chrono::milliseconds (20)); // closed routes go after the event
}

TEST (MyDialog, ItsButtonsAreLayoutTargetsThatATapAtTheirCentreReaches)
{
    Navigator nav;
    nav.host.setVisible (true);
    Calls calls;
    auto* dialog = openDialog (nav, calls);
    const auto layout = MyDialog::layoutFor (dialog->getLocalBounds().toFloat());
    // Rounds to whole pixels first and then moves the box into the host's coordinates. The
    // comparison below is exact, so rounding after the move could differ by a pixel.
    const auto inHost = [&] (juce::Rectangle<float> box) { return nav.host.getLocalArea (dialog, box.toNearestInt()); };
    struct Case { juce::String id; juce::Rectangle<float> box; };
    for (const auto& c : { Case { "dialog.ok", layout.confirmButton }, Case { "dialog.no", layout.cancelButton },
                           Case { "dialog.close", layout.closeButton } })
    {
        const auto target = findLayoutTarget (nav.host, c.id);
        ASSERT_TRUE (target.has_value()) << c.id;
        EXPECT_EQ (target->bounds, inHost (c.box)) << c.id;
    }

    // Goes the opposite way: from a target's centre in the host back to the dialog's coordinates.
    // The close button has to be pressed last, because the other two leave the dialog open and it
    // does not.
    for (const auto* id : { "dialog.no", "dialog.ok" })
        dialog->mouseUp (clickAt (*dialog, dialog->getLocalPoint (&nav.host, findLayoutTarget (nav.host, id)->bounds.getCentre()).toFloat()));
    EXPECT_EQ (calls.cancel, 1);
    EXPECT_EQ (calls.confirm, 1);
    dialog->mouseUp (clickAt (*dialog, dialog->getLocalPoint (&nav.host, findLayoutTarget (nav.host, "dialog.close")->bounds.getCentre()).toFloat()));
    EXPECT_EQ (nav.host.routeCount(), 0u);
    testing_support::pumpFor (std::chrono::milliseconds (20)); // closed routes go after the event
    // Checked only after the loop has run, once the closed dialog's component has gone and taken
    // its targets with it.
    EXPECT_FALSE (findLayoutTarget (nav.host, "dialog.ok").has_value());
}

TEST (MyDialog, NoNavigatorShowsNothing)
{
    Calls calls;
    // No Navigator exists in this test, so no host is attached to the navigator key. Both show
    // functions then return null instead of a pointer to a dialog nobody displays.
    EXPECT_EQ (MyDialog::show (std::make_unique<MyDialog> ("x", [] {}, [] {})), nullptr);
    EXPECT_EQ (LoadingDialog::show (std::make_unique<LoadingDialog>()), nullptr);
}

TEST (MyDialog, CardAndTextAsDrawn)
{
    Navigator nav;
    Calls calls;
    // The message is deliberately too long for two lines, so that the check at the end of the test
    // has something to catch.
    auto* dialog = openDialog (nav, calls, "WARINING: MIRAVEL DECK II WILL BE RESET, ARE YOU SURE TO CONTINUE? And a third line of text that should not be shown at all, ever");
    const auto image = testing_support::snapshot (*dialog);
    savePng (image, "dialogs", "my_dialog");
    const auto layout = MyDialog::layoutFor (dialog->getLocalBounds().toFloat());
    // Samples a thin strip inside the card, clear of its edges. Flat fills must match within 2,
    // while the text and the icon get wider limits because their edges blend with the background.
    EXPECT_TRUE (hasColourNear (image, layout.card.reduced (20).toNearestInt().withHeight (4), juce::Colour (0xFF272829), 2));
    EXPECT_TRUE (hasColourNear (image, layout.cancelButton.toNearestInt().reduced (4).withHeight (4), juce::Colour (0xFF3D3F42), 2));
    EXPECT_TRUE (hasColourNear (image, layout.message.toNearestInt(), juce::Colour (0xFFF5F7FA), 40));
    EXPECT_TRUE (hasColourNear (image, layout.icon.toNearestInt(), juce::Colour (0xFFE2AA50), 10));
    // two lines at most: nothing under the second line of 28
    const auto below = layout.message.toNearestInt().withTop (juce::roundToInt (layout.message.getCentreY() + 29));
    // Two lines of 28 centred in the box end 28 below its centre, and the strip starts at 29;
    // three lines would reach 42 and leave text colour here. The limit of 60 is wider than the 40
    // used to find the text, so faint traces count as well.
    EXPECT_FALSE (hasColourNear (image, below, juce::Colour (0xFFF5F7FA), 60));
    dialog->close();
}

TEST (LoadingDialog, OnlyItsOwnerClosesIt)
{
    Navigator nav;
    auto* loading = LoadingDialog::show (std::make_unique<LoadingDialog> ("", 180.0f, 300.0f));
    ASSERT_NE (loading, nullptr);
    EXPECT_EQ (loading->getBounds().getWidth(), 180);
    EXPECT_EQ (loading->getBounds().getCentre(), nav.host.getLocalBounds().getCentre());
    auto* barrier = loading->getParentComponent();
    // The same press that closes a MyDialog has no effect here, and Escape is reported as not
    // handled. The route count confirms that neither removed the dialog.
    barrier->mouseDown (clickAt (*barrier, { 5, 5 }));
    EXPECT_FALSE (nav.host.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (nav.host.routeCount(), 1u);

    // the device lost: every dialog goes
    MyDialog::show (std::make_unique<MyDialog> ("x", [] {}, [] {}));
    EXPECT_EQ (nav.host.routeCount(), 2u);
    // popAll also removes the loading dialog, which refuses to be dismissed by the user, together
    // with the dialog on top of it.
    nav.host.popAll();
    EXPECT_EQ (nav.host.routeCount(), 0u);
    testing_support::pumpFor (std::chrono::milliseconds (20));
}

TEST (LoadingDialog, SpinnerDotsLightInTurn)
{
    // each dot peaks 40 % into its own cycle, 1/12 of a cycle after the one before it
    EXPECT_FLOAT_EQ (FadingCircleSpinner::dotOpacity (0, 0.4), 1.0f);
    // The second argument is time in cycles. Dot 3 starts 3/12 = 0.25 later, so its peak is at
    // 0.65.
    EXPECT_FLOAT_EQ (FadingCircleSpinner::dotOpacity (3, 0.4 + 3.0 / 12), 1.0f);
    // Halfway to the peak the dot is still dark, so it does not brighten gradually from the start
    // of the cycle.
    EXPECT_FLOAT_EQ (FadingCircleSpinner::dotOpacity (0, 0.2), 0.0f);
    // The fade runs from the peak at 0.4 to the end of the cycle at 1.0; 0.7 is halfway, hence
    // 0.5.
    EXPECT_NEAR (FadingCircleSpinner::dotOpacity (0, 0.7), 0.5f, 1e-5);
    // Time beyond one cycle wraps, so 1.4 equals 0.4. A time that is not a number gives a dark
    // dot.
    EXPECT_FLOAT_EQ (FadingCircleSpinner::dotOpacity (0, 1.4), 1.0f);
    EXPECT_EQ (FadingCircleSpinner::dotOpacity (0, std::nan ("")), 0.0f);
    // In a box of 50 the centre is 25 and the dots sit on a circle of radius 21.25: dot 0 at the
    // top (25 - 21.25 = 3.75), dot 3 a quarter turn clockwise (25 + 21.25 = 46.25).
    const auto top = FadingCircleSpinner::dotCentre (0, 50), right = FadingCircleSpinner::dotCentre (3, 50);
    EXPECT_NEAR (top.x, 25, 1e-4);
    EXPECT_NEAR (top.y, 3.75, 1e-4);
    EXPECT_NEAR (right.x, 46.25, 1e-4);
    EXPECT_NEAR (right.y, 25, 1e-4);

    Navigator nav;
    auto* loading = LoadingDialog::show (std::make_unique<LoadingDialog> ("Loading"));
    EXPECT_EQ (loading->getSpinner().getWidth(), 50);
    // With twelve dots in 1200 ms, neighbouring dots peak 100 ms apart.
    EXPECT_EQ (loading->getSpinner().getCycleMs(), 1200);
    const auto image = testing_support::snapshot (*loading);
    savePng (image, "dialogs", "loading");
    EXPECT_TRUE (hasColourNear (image, loading->getSpinner().getBounds(), juce::Colour (0xFFE2AA50), 40));
    loading->close();
    EXPECT_EQ (nav.host.routeCount(), 0u);
    testing_support::pumpFor (std::chrono::milliseconds (20));
}
}
