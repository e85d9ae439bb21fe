/*
 * Drives the main window through its manager on a real X desktop and compares what the manager
 * reports, what the JUCE window holds and what the X11 tools read back. Every test but the last
 * runs the fixture's start-up sequence, then resizes, maximises, raises or closes the window.
 * Changes that pass through the X server or the desktop's window manager arrive later, so the
 * tests pump the message loop until they show. The listener counts what the manager announced on
 * the way.
 */
#include "main_ui_window.h"
#include "plugins/juce_display_query.h"
#include "plugins/main_window_manager.h"
#include "runtime/plugins/plugin_registry.h"

#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace
{
struct RecordingListener : plugins::WindowListener
{
    void onWindowResize() override { ++resized; }
    void onWindowMaximize() override { ++maximised; }
    void onWindowClose() override { ++closeRequests; }
    int resized = 0, maximised = 0, closeRequests = 0;
};

// The start-up options of the UI library, and its ready steps.
plugins::WindowOptions startOptions()
{
    plugins::WindowOptions options;
    options.size = plugins::WindowSize { 915.6, 722.4 };
    options.center = true;
    options.minimumSize = plugins::WindowSize { 791.0, 602.0 };
    options.maximumSize = plugins::WindowSize { 1107.4, 842.8 };
    options.backgroundColour = juce::Colour (0x00030202);
    options.title = "Miravel Mix V1.0.0";
    return options;
}

class WindowManagerTest : public ::testing::Test
{
protected:
    WindowManagerTest()
    {
        manager.addListener (&listener);
    }
    // Runs before any member is destroyed, so the manager is never left with a pointer to a dead
    // listener.
    ~WindowManagerTest() override { manager.removeListener (&listener); }

    void startAsTheApplicationDoes()
    {
        bool ready = false;
        manager.ensureInitialized();
        manager.setResizable (true);
        manager.waitUntilReadyToShow (startOptions(), [&] {
            manager.setSize ({ 915.6, 722.4 }, false);
            manager.show();
            manager.focus();
            manager.setAspectRatio (1582.0 / 1204.0);
            ready = true;
        });
        EXPECT_FALSE (ready); // called back from the message loop, not from inside the call
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return ready && window.isShowing(); }));
        // The X server has to agree with JUCE about the frame first: the drags aim the real
        // pointer from window.getBounds() and would miss a window that is still being placed.
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return x11_tools::screenFrame (x11_tools::windowId (window)) == window.getBounds(); }));
    }

    // Declaration order matters: the window takes the registry and the manager takes the window,
    // so each is built after what it uses and destroyed before it.
    plugins::PluginRegistry registry;
    runner::MainUiWindow window { runner::mainWindowDescription(), registry };
    std::shared_ptr<runner::JuceDisplayQuery> displays = std::make_shared<runner::JuceDisplayQuery>();
    runner::MainWindowManager manager { window, displays };
    RecordingListener listener;
};

double ratioOf (plugins::WindowSize size)
{
    return size.width / size.height;
}
} // namespace

TEST_F (WindowManagerTest, AppliesTheStartOptions)
{
    startAsTheApplicationDoes();
    // The fractional start size lands on whole pixels, each side to the nearest: 915.6 becomes 916
    // and 722.4 becomes 722.
    EXPECT_EQ (manager.getSize(), (plugins::WindowSize { 916.0, 722.0 }));
    EXPECT_EQ (window.getName(), "Miravel Mix V1.0.0");
    // (the alpha stays where the desktop has no transparent windows)
    EXPECT_EQ (window.getBackgroundColour().withAlpha (0.0f), juce::Colour (0x00030202));
    const auto work = displays->primaryDisplay()->workArea;
    EXPECT_LE (std::abs (window.getBounds().getCentreX() - work.getCentreX()), 1);
    EXPECT_LE (std::abs (window.getBounds().getCentreY() - work.getCentreY()), 1);
    EXPECT_TRUE (manager.isResizable());
    EXPECT_FALSE (manager.isMaximized());
    EXPECT_EQ (window.getContentComponent(), nullptr); // nothing hosted here: sizes are the content area all the same
    EXPECT_EQ (window.contentForFrame (window.getBounds()).getWidth(), 916);
}

// Dragging the window's bottom-right corner with the mouse, as a user would.
TEST_F (WindowManagerTest, EveryDragKeepsTheLimitsAndTheAspectRatio)
{
    startAsTheApplicationDoes();
    const auto drag = [&] (int dx, int dy) {
        // JUCE's bottom-right point lies just past the last pixel, so two pixels back is inside
        // the frame, at its resizing corner.
        const auto corner = window.getBounds().getBottomRight() - juce::Point<int> (2, 2);
        const auto pointer = [] { return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt(); };
        // The pointer first rests on the corner, so that the window knows where it is pressed.
        x11_tools::run ({ "xdotool", "mousemove", juce::String (corner.x - 5), juce::String (corner.y - 5),
                          "mousemove", juce::String (corner.x), juce::String (corner.y) });
        EXPECT_TRUE (testing_support::pumpUntil ([&] { return pointer() == corner; }, 2s)) << pointer().toString();
        const auto before = window.getBounds();
        // One xdotool run makes the whole gesture, passing through the halfway point so that the
        // window sees a drag in steps and not a single jump.
        x11_tools::run ({ "xdotool", "mousedown", "1", "mousemove", juce::String (corner.x + dx / 2), juce::String (corner.y + dy / 2),
                          "mousemove", juce::String (corner.x + dx), juce::String (corner.y + dy), "mouseup", "1" });
        // The result is left unchecked here: a drag that changes nothing only uses up the two
        // seconds, and the size checks of the caller then fail.
        testing_support::pumpUntil ([&] { return window.getBounds() != before; }, 2s);
        testing_support::pumpUntil ([&] { return x11_tools::screenFrame (x11_tools::windowId (window)) == window.getBounds(); }, 2s);
        testing_support::pumpFor (100ms);
        return manager.getSize();
    };

    // 916 + 600 is far past the maximum, so the width stops at 1107 (from 1107.4). The ratio 1582
    // / 1204 is about 1.314, which puts the height near 842.5, just under its own limit of 842.8.
    const auto grown = drag (600, 500);
    EXPECT_EQ (grown.width, 1107.0);
    // The tolerance allows for whole pixels: at 791 wide, a height of 603 instead of 602 moves the
    // ratio by about 0.0022.
    EXPECT_NEAR (ratioOf (grown), 1582.0 / 1204.0, 0.003);

    // 1107 - 700 would be 407, so the minimum of 791 holds. 791 by 602 has exactly the ratio asked
    // for.
    const auto shrunk = drag (-700, -600);
    EXPECT_EQ (shrunk.width, 791.0);
    EXPECT_NEAR (ratioOf (shrunk), 1582.0 / 1204.0, 0.003);

    // A sideways pull with no vertical movement: the height still has to grow from 602 with the
    // width for the ratio to hold.
    const auto between = drag (120, 0);
    EXPECT_GT (between.width, 791.0);
    EXPECT_LT (between.width, 1107.0);
    EXPECT_NEAR (ratioOf (between), 1582.0 / 1204.0, 0.003);
    EXPECT_GE (listener.resized, 3);
}

TEST_F (WindowManagerTest, SetSizeStaysWithinTheLimitsAndTellsTheListeners)
{
    startAsTheApplicationDoes();
    // Start-up sets a size as well. Zeroing the count leaves only the calls below to be measured.
    listener.resized = 0;
    // At this ratio a width of 1071 would go with a height of about 815, not 843, so only the
    // width is checked.
    manager.setSize ({ 1071.0, 843.0 }, false);
    EXPECT_EQ (manager.getSize().width, 1071.0);
    EXPECT_GE (listener.resized, 1);
    manager.setSize ({ 3000.0, 3000.0 }, false);
    EXPECT_LE (manager.getSize().width, 1107.0);
    EXPECT_LE (manager.getSize().height, 843.0);
    // NaN compares false with everything, so it can slip through a limit made of plain
    // comparisons. The width must still come out as a number no smaller than the minimum.
    manager.setSize ({ std::nan (""), 1.0 }, false);
    EXPECT_GE (manager.getSize().width, 791.0);

    // With true the new size need not be there on return, so the loop is pumped until the width
    // arrives.
    manager.setSize ({ 1000.0, 761.0 }, true);
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return manager.getSize().width == 1000.0; }));
}

TEST_F (WindowManagerTest, MaximisingFillsWhatTheLimitsAllow)
{
    startAsTheApplicationDoes();
    const auto before = window.getBounds();
    window.maximiseButtonPressed(); // the title bar's button
    EXPECT_TRUE (manager.isMaximized());
    EXPECT_EQ (listener.maximised, 1);
    const auto size = manager.getSize();
    EXPECT_EQ (size.width, 1107.0); // the maximum width; the height follows the aspect ratio
    EXPECT_NEAR (ratioOf (size), 1582.0 / 1204.0, 0.003);

    window.maximiseButtonPressed();
    EXPECT_FALSE (manager.isMaximized());
    EXPECT_EQ (window.getBounds(), before);

    // Maximised again, so that the next call starts from that state and the check after it means
    // something.
    window.setMaximised (true);
    manager.setSize ({ 800.0, 609.0 }, false); // a new size leaves the maximised state
    EXPECT_FALSE (manager.isMaximized());
}

TEST_F (WindowManagerTest, AlwaysOnTopGoesThroughTheDesktopsWindowManager)
{
    startAsTheApplicationDoes();
    // Taken before the switching, for the comparison at the end. JUCE's own setAlwaysOnTop may
    // build a new native window when the existing one cannot change the flag, and the id would
    // then differ.
    const auto id = x11_tools::windowId (window);
    const auto* peerBefore = window.getPeer();

    manager.setAlwaysOnTop (true);
    EXPECT_TRUE (manager.isAlwaysOnTop());
    // The manager's own answer changes at once, but the state property is written by the desktop's
    // window manager in its own time.
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return x11_tools::hasWindowState (id, "_NET_WM_STATE_ABOVE"); }));

    manager.setAlwaysOnTop (false);
    EXPECT_FALSE (manager.isAlwaysOnTop());
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return ! x11_tools::hasWindowState (id, "_NET_WM_STATE_ABOVE"); }));
    EXPECT_EQ (window.getPeer(), peerBefore); // the same native window all along
    EXPECT_EQ (x11_tools::windowId (window), id);
}

TEST_F (WindowManagerTest, AlwaysOnTopAskedBeforeShowingHoldsOnceShown)
{
    // A desktop's window manager takes state requests for mapped windows, so a wish made before
    // showing has to be kept and applied later.
    manager.setAlwaysOnTop (true);
    startAsTheApplicationDoes();
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return x11_tools::hasWindowState (x11_tools::windowId (window), "_NET_WM_STATE_ABOVE"); }));
}

TEST_F (WindowManagerTest, PreventCloseTurnsTheDesktopsCloseRequestIntoAnEvent)
{
    startAsTheApplicationDoes();
    int closed = 0;
    window.onClosed = [&] { ++closed; };
    const auto id = juce::String (x11_tools::windowId (window));

    manager.setPreventClose (true);
    EXPECT_TRUE (manager.isPreventClose());
    // The request goes through another process, hence the pumping. manager.close() below reaches
    // the listener before it returns, so its count is read directly.
    x11_tools::run ({ "wmctrl", "-i", "-c", id }); // what the desktop sends: WM_DELETE_WINDOW
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return listener.closeRequests == 1; }));
    manager.close();
    EXPECT_EQ (listener.closeRequests, 2);
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (closed, 0);

    manager.setPreventClose (false);
    // With prevention off, close() hides the window and calls onClosed once. The listener hears
    // nothing more, so its count stays at 2.
    manager.close();
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (listener.closeRequests, 2);
}

TEST_F (WindowManagerTest, AReadyCallbackAfterTheManagerWentAwayIsDropped)
{
    bool called = false;
    {
        // Shares the fixture's window but dies at the end of the block, before the message loop
        // has had a turn to deliver the callback.
        runner::MainWindowManager shortLived (window, displays);
        shortLived.waitUntilReadyToShow ({}, [&] { called = true; });
    }
    // Gives a callback that is still queued the chance to run, without which the check below would
    // prove nothing.
    testing_support::pumpFor (50ms);
    EXPECT_FALSE (called);
}
