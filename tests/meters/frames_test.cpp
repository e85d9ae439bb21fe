// The meters' frames in a real window: while a bar moves the frame source draws frames at the
// display's refresh; it stops once every bar has reached its target, and while the window is
// minimised it draws nothing and asks for no repaint, until a bar moves after the window is back.
#include "message_loop.h"
#include "repaint_watch.h"

#include "widgets/meter_frames.h"
#include "widgets/qz_gradient_progress_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace std::chrono_literals;
using testing_support::pumpFor;
using testing_support::pumpUntil;
using testing_support::RepaintWatch;

// A meter alone in a window that the window manager manages (so that it can be minimised).
struct MeterWindow
{
    MeterWindow()
    {
        meter.setBounds (meter.getPreferredBounds());
        window.setOpaque (true);
        window.setBounds (80, 80, meter.getWidth(), meter.getHeight());
        window.addAndMakeVisible (meter);
        window.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        window.setVisible (true);
    }
    ~MeterWindow()
    {
        window.removeChildComponent (&meter);
        window.removeFromDesktop();
    }

    juce::ComponentPeer& peer() { return *window.getPeer(); }
    // Waits until the window shows and nothing moves (the first step's bars are empty, so that is
    // at once), and for the window manager's first exposures.
    bool settled()
    {
        const bool ready = pumpUntil ([this] { return meter.isShowing() && ! MeterFrames::shared().running(); }, 3s);
        pumpFor (300ms);
        return ready;
    }

    QZGradientProgress meter { 1.0, 1.0, 304, "mute1" };
    juce::Component window;
};

// A watch on the meter once the paint that its start asks for is done; its areas cleared.
std::unique_ptr<RepaintWatch> watchOnceAttached (juce::Component& meter)
{
    auto watch = std::make_unique<RepaintWatch> (meter);
    pumpUntil ([&] { return watch->paints() > 0; }, 2s);
    pumpFor (20ms);
    watch->clear();
    return watch;
}

TEST (MeterFrames, RunWhileABarMovesAndStopWhenEveryBarHasReachedItsTarget)
{
    auto& frames = MeterFrames::shared();
    MeterWindow shown;
    ASSERT_TRUE (shown.settled());
    auto& meter = shown.meter;

    const struct
    {
        double left, right;
        const char* what;
    } steps[] = { { 0.2, 0.6, "a rise (100 ms)" }, { 0.5, 0.6, "a fall (400 ms) and a steady bar" }, { 0.5, 0.0, "a clip" } };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        const auto drawn = frames.framesDrawn();
        meter.setValues (step.left, step.right);
        EXPECT_TRUE (frames.running());
        ASSERT_TRUE (pumpUntil ([&] { return ! frames.running(); }, 2s));
        EXPECT_GE (frames.framesDrawn() - drawn, 2);
        EXPECT_FALSE (meter.moving());
        for (const auto* bar : { &meter.leftBar(), &meter.rightBar() })
            EXPECT_NEAR (bar->drawnHeight, meter.litHeight (*bar), 0.05) << "the last frame shows the step's height";

        // Then nothing runs and nothing is asked to repaint until the next update (the window
        // system may still expose the window on its own: other windows share the display).
        const auto watch = watchOnceAttached (meter);
        const auto framesBefore = frames.framesDrawn();
        pumpFor (300ms);
        EXPECT_FALSE (frames.running());
        EXPECT_EQ (frames.framesDrawn(), framesBefore);
        EXPECT_TRUE (watch->areas().empty());
    }

    // An update with the values that the bars already show starts nothing.
    meter.setValues (0.3, 0.3); // both rise to it
    ASSERT_TRUE (pumpUntil ([&] { return ! frames.running(); }, 2s));
    meter.setValues (0.3, 0.3);
    EXPECT_FALSE (frames.running());
}

TEST (MeterFrames, NoFramesAndNoRepaintsWhileTheWindowIsMinimised)
{
    auto& frames = MeterFrames::shared();
    MeterWindow shown;
    ASSERT_TRUE (shown.settled());
    auto& meter = shown.meter;

    shown.peer().setMinimised (true);
    ASSERT_TRUE (pumpUntil ([&] { return shown.peer().isMinimised(); }, 3s)) << "the window manager did not minimise it";
    pumpFor (300ms); // past the source's last look at the window
    const auto watchPtr = watchOnceAttached (meter);
    auto& watch = *watchPtr;
    const auto drawn = frames.framesDrawn();
    for (int i = 0; i < 12; ++i)
    {
        // levels that change at every notice, through a clip and back
        meter.setValues (i % 3 == 0 ? 0.0 : 0.1 * i, 0.9 - 0.05 * i);
        pumpFor (33ms);
        EXPECT_FALSE (frames.running()) << i;
    }
    // No frame, and not a pixel asked to repaint (what the window system repaints on its own, as
    // it minimises the window, is not the meter's).
    EXPECT_EQ (frames.framesDrawn(), drawn);
    EXPECT_TRUE (watch.areas().empty());

    // Shown again, the next update repaints the bars whole, and they move again.
    shown.peer().setMinimised (false);
    ASSERT_TRUE (pumpUntil ([&] { return ! shown.peer().isMinimised(); }, 3s));
    pumpFor (300ms);
    watch.clear();
    const auto paints = watch.paints();
    meter.setValues (0.9, 0.2);
    EXPECT_TRUE (frames.running());
    for (const bool right : { false, true })
        EXPECT_NE (std::find (watch.areas().begin(), watch.areas().end(), meter.columnArea (right)), watch.areas().end());
    EXPECT_TRUE (pumpUntil ([&] { return watch.paints() > paints; }, 2s));
    EXPECT_TRUE (pumpUntil ([&] { return frames.framesDrawn() > drawn; }, 2s));
}
} // namespace
