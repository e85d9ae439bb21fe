#pragma once

// A window's display refresh, driven on the message thread. On this platform JUCE refreshes a
// window from a juce::Timer at the display's refresh rate (100 Hz when the display names none)
// that runs for the window's whole life: at every tick the timer thread wakes, hands the tick to
// the message thread and waits for it to be run, three wake-ups a tick whether anything moves or
// not. Here the window's refresh
// - ticks from a clock the message thread waits on itself (a timer file among the event loop's
//   files, one wake-up a tick), at the display's rate, or 60 Hz where the display names none;
//   JUCE's timer stays stopped (JUCE starts it again itself when the window moves to another
//   display: its first tick hands the refresh back to the clock);
// - stops a few ticks after the last repaint, and starts again
//   - at the next repaint of any component in the window (a cached image on the window hears
//     each one on its way to the window system),
//   - when the window system exposes part of the window (mapped again, uncovered), which JUCE
//     repaints without a component's repaint: a connection of its own to the X server hears the
//     exposures,
//   and never stops while anything else listens to the refresh (a frame source of the window);
// - flushes the X connection once after each painted frame: JUCE hands a frame to the X server
//   without flushing and paints nothing while the server has not confirmed the last frame, so
//   unflushed, every other tick painted nothing.
// Something that starts listening to the refresh while it is stopped gets its first tick at the
// next repaint; a frame source whose bars move repaints them at once.
//
// JUCE offers no way to drive the refresh: the window's refresh finds JUCE's timer in the
// window's peer by the timer's type and runs that timer's callback at its own ticks. Where it
// cannot (another JUCE, another platform), it does nothing and the window refreshes as JUCE made
// it. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace runner
{
class WindowRefresh
{
public:
    explicit WindowRefresh (juce::Component& window);
    ~WindowRefresh();
    WindowRefresh (const WindowRefresh&) = delete;
    WindowRefresh& operator= (const WindowRefresh&) = delete;

    // Whether the window's refresh is stopped now (neither the clock nor JUCE's timer ticks).
    bool isPaused() const;
    // Whether the refresh found JUCE's timer in the window's peer (it drives nothing otherwise).
    bool canDrive() const;
    // Whether the ticks come from the clock now, JUCE's timer stopped.
    bool drivesTicks() const;
    // The clock's rate in ticks a second (0 before it first ran).
    int refreshHz() const noexcept { return hz; }

    // The window painted a frame, which goes to the X server once the paint returns (the window's
    // paintOverChildren, the last step of each of its paints): the connection is flushed right
    // after it, once, so that the server confirms the frame before the next tick.
    void painted();

    // Ticks without a repaint before the refresh stops.
    static constexpr int idleFramesBeforePause = 10;
    // The refresh rate where the display names none.
    static constexpr int unnamedRefreshHz = 60;

private:
    class RepaintHook;
    class Exposures;
    class Clock;

    void frame();
    void tick();
    void wake();
    void takeOver (juce::Timer& timer);
    int displayRefreshHz() const;
    juce::Timer* refreshTimer() const;
    bool othersListen() const;

    juce::Component& window;
    juce::VBlankAttachment frames;
    std::unique_ptr<Exposures> exposures;
    std::unique_ptr<Clock> clock;
    bool repainted = true;
    bool inTick = false;
    bool paintedInTick = false;
    int idleFrames = 0;
    int hz = 0;
    int juceIntervalMs = 0;                    // JUCE's own period, restored when the refresh goes
    juce::ComponentPeer* drivenPeer = nullptr; // the peer whose timer the clock stands in for
    std::shared_ptr<bool> alive = std::make_shared<bool> (true); // watched across a tick's callback
    std::shared_ptr<bool> flushPosted = std::make_shared<bool> (false); // shared with the posted flush
};
} // namespace runner
