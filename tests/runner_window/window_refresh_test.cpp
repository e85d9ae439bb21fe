// A window's display refresh driven on the message thread: it ticks from its own clock with JUCE's
// timer stopped, stops when nothing repaints, and the window still paints whatever is asked of it:
// a component's repaint, the window system's exposure, and every frame that a frame source of the
// window wants.
#include "window_refresh.h"
#include "widgets/meter_frames.h"
#include "widgets/qz_gradient_progress_bar.h"

#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h> // after gtest, whose names it would take as macros

using namespace std::chrono_literals;
using testing_support::pumpFor;
using testing_support::pumpUntil;

namespace
{
struct CountingPaints : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::darkred);
    }
    int paints = 0;
};

// Puts `window` on the desktop with `child` inside it.
void showWithChild (juce::Component& window, CountingPaints& child)
{
    window.setOpaque (true);
    window.setBounds (200, 200, 320, 240);
    window.addAndMakeVisible (child);
    child.setBounds (20, 20, 100, 80);
    window.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    window.setVisible (true);
}

// A window on the desktop with a child that counts its paints, and its driven refresh, once shown
// and painted.
struct DrivenWindow : ::testing::Test
{
    void SetUp() override
    {
        showWithChild (window, child);
        refresh = std::make_unique<runner::WindowRefresh> (window);
        ASSERT_TRUE (pumpUntil ([this] { return child.paints > 0; }));
        ASSERT_TRUE (refresh->canDrive());
    }
    void TearDown() override { refresh = nullptr; }

    juce::Component window;
    CountingPaints child;
    std::unique_ptr<runner::WindowRefresh> refresh;
};
} // namespace

TEST_F (DrivenWindow, PausesWhenNothingRepaintsAndPaintsAgainAtTheNextRepaint)
{
    ASSERT_TRUE (pumpUntil ([this] { return refresh->isPaused(); }, 3s));
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        const auto before = child.paints;
        pumpFor (100ms);
        EXPECT_EQ (child.paints, before); // nothing asked, nothing painted
        child.repaint();
        EXPECT_FALSE (refresh->isPaused());
        ASSERT_TRUE (pumpUntil ([&] { return child.paints > before; }));
        EXPECT_TRUE (pumpUntil ([this] { return refresh->isPaused(); }, 3s));
    }
}

// Another client clears the window with exposures: the window system asks the window to paint
// the area again, which JUCE does without any component's repaint.
TEST_F (DrivenWindow, PaintsWhatTheWindowSystemExposes)
{
    ASSERT_TRUE (pumpUntil ([this] { return refresh->isPaused(); }, 3s));
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    const auto before = child.paints;
    XClearArea (display, (::Window) x11_tools::windowId (window), 0, 0, 0, 0, True);
    XFlush (display);
    EXPECT_TRUE (pumpUntil ([&] { return child.paints > before; }));
    XCloseDisplay (display);
    EXPECT_TRUE (pumpUntil ([this] { return refresh->isPaused(); }, 3s));
}

// A frame source of the window (here one that repaints nothing) gets every frame while it listens.
TEST_F (DrivenWindow, NeverPausesWhileAFrameSourceListens)
{
    ASSERT_TRUE (pumpUntil ([this] { return refresh->isPaused(); }, 3s));
    int frames = 0;
    auto source = std::make_unique<juce::VBlankAttachment> (&child, [&frames] { ++frames; });
    child.repaint(); // a source starts with something to draw
    ASSERT_TRUE (pumpUntil ([&] { return frames > 0; }));
    const auto after = frames;
    pumpFor (300ms);
    EXPECT_GT (frames, after + runner::WindowRefresh::idleFramesBeforePause);
    EXPECT_FALSE (refresh->isPaused());

    source = nullptr;
    EXPECT_TRUE (pumpUntil ([this] { return refresh->isPaused(); }, 3s));
}

// A frame source gets its ticks from the refresh's own clock, at 60 Hz on a display that names
// no rate (as Xvfb's), and JUCE's timer thread hands none of them.
TEST_F (DrivenWindow, TicksFromItsOwnClockWithJucesTimerStopped)
{
    int frames = 0;
    juce::VBlankAttachment source (&child, [&frames] { ++frames; });
    child.repaint();
    ASSERT_TRUE (pumpUntil ([&] { return frames > 2; }));
    EXPECT_TRUE (refresh->drivesTicks());
    EXPECT_EQ (refresh->refreshHz(), runner::WindowRefresh::unnamedRefreshHz);
    const auto after = frames;
    EXPECT_TRUE (pumpUntil ([&] { return frames > after + 5; }));
    EXPECT_TRUE (refresh->drivesTicks());
}

// Without its driven refresh the window refreshes as JUCE made it.
TEST_F (DrivenWindow, GoingAwayLeavesTheRefreshRunning)
{
    ASSERT_TRUE (pumpUntil ([this] { return refresh->isPaused(); }, 3s));
    refresh = nullptr;
    int frames = 0;
    juce::VBlankAttachment source (&child, [&frames] { ++frames; });
    EXPECT_TRUE (pumpUntil ([&] { return frames > 2; }));
}

// A level meter at rest in a paused window: a rise that changes no colour (to solid green) starts
// the meters' frame source without any other repaint, and the bars still rise to their height.
TEST_F (DrivenWindow, AMeterThatStartsToMoveGetsItsFrames)
{
    QZGradientProgress meter { 1.0, 1.0, 200, "mute1" };
    meter.setBounds (meter.getPreferredBounds().withPosition (150, 0));
    window.addAndMakeVisible (meter);
    ASSERT_TRUE (pumpUntil ([&] { return ! MeterFrames::shared().running() && refresh->isPaused(); }, 3s));

    const auto drawn = MeterFrames::shared().framesDrawn();
    meter.setValues (0.5, 0.5);
    EXPECT_TRUE (MeterFrames::shared().running());
    ASSERT_TRUE (pumpUntil ([] { return ! MeterFrames::shared().running(); }, 2s));
    EXPECT_GE (MeterFrames::shared().framesDrawn() - drawn, 2);
    for (const auto* bar : { &meter.leftBar(), &meter.rightBar() })
        EXPECT_NEAR (bar->drawnHeight, meter.litHeight (*bar), 0.05);
    window.removeChildComponent (&meter);
}

namespace
{
// A window that tells its refresh of each painted frame, as the program's main window does.
struct ReportingWindow : juce::Component
{
    void paintOverChildren (juce::Graphics&) override
    {
        if (refresh != nullptr)
            refresh->painted();
    }
    runner::WindowRefresh* refresh = nullptr;
};
} // namespace

TEST (PacedRefresh, EveryTickPaintsTheFrameItAsksFor)
{
    ReportingWindow window;
    CountingPaints child;
    showWithChild (window, child);
    runner::WindowRefresh refresh (window);
    window.refresh = &refresh;
    ASSERT_TRUE (pumpUntil ([&] { return child.paints > 0; }));

    // A frame source that asks for a new frame at every tick, as a moving meter does. JUCE hands
    // a frame to the X server only at the next flush and paints nothing while one is unconfirmed:
    // unflushed, every other tick paints nothing.
    int ticks = 0;
    const auto paintsBefore = child.paints;
    juce::VBlankAttachment frames (&window, [&] {
        ++ticks;
        child.repaint();
    });
    ASSERT_TRUE (pumpUntil ([&] { return ticks >= 60; }, 10s));
    const auto painted = child.paints - paintsBefore;
    EXPECT_GE (painted, ticks * 3 / 4) << painted << " frames painted in " << ticks << " ticks";
}
