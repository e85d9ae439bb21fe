#pragma once

// Pauses a window's display-refresh timer while the window has nothing to paint. On this platform
// JUCE paints a window from a timer at the display's refresh rate (100 Hz when the display names
// none) that runs for the window's whole life: a window that shows nothing new still wakes the
// program three times a frame (the timer thread, the message thread, the timer thread again). The
// pause stops that timer a few frames after the last repaint and starts it again
// - at the next repaint of any component in the window (a cached image on the window hears each
//   one on its way to the window system),
// - when the window system exposes part of the window (mapped again, uncovered), which JUCE
//   repaints without a component's repaint: a connection of its own to the X server hears the
//   exposures,
// and never pauses while anything else listens to the refresh (a frame source of the window).
//
// While it runs, the refresh is paced so that every tick can paint: JUCE hands a frame to the X
// server without flushing the connection and paints nothing while the server has not confirmed
// the last frame, so each frame went out only with the next tick's requests and every other tick
// painted nothing. The pause flushes the connection once after each painted frame. Where the
// display names no refresh rate, JUCE guesses 100 Hz; the pause refreshes at 60 Hz instead.
// Something that starts listening to the refresh while the window is paused gets its first frame
// at the next repaint; a frame source whose bars move repaints them at once.
//
// JUCE offers no way to stop the timer: the pause finds it in the window's peer by the timer's
// type. Where it cannot (another JUCE, another platform), it does nothing and the window refreshes
// as JUCE made it. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace runner
{
class RefreshPause
{
public:
    explicit RefreshPause (juce::Component& window);
    ~RefreshPause();
    RefreshPause (const RefreshPause&) = delete;
    RefreshPause& operator= (const RefreshPause&) = delete;

    // Whether the window's refresh timer is stopped now.
    bool isPaused() const;
    // Whether the pause found the refresh timer of the window's peer (it pauses nothing otherwise).
    bool canPause() const;

    // The window painted a frame, which goes to the X server once the paint returns (the window's
    // paintOverChildren, the last step of each of its paints): the connection is flushed right
    // after it, once, so that the server confirms the frame before the next tick.
    void painted();

    // Refreshes without a repaint before the timer stops.
    static constexpr int idleFramesBeforePause = 10;
    // The refresh rate where the display names none.
    static constexpr int unnamedRefreshHz = 60;

private:
    class RepaintHook;
    class Exposures;

    void frame();
    void wake();
    void paceUnnamedRefresh (juce::Timer& timer) const;
    juce::Timer* refreshTimer() const;
    bool othersListen() const;

    juce::Component& window;
    juce::VBlankAttachment frames;
    std::unique_ptr<Exposures> exposures;
    bool repainted = true;
    int idleFrames = 0;
    int refreshIntervalMs = 0;
    juce::ComponentPeer* pausedPeer = nullptr; // the peer whose timer the pause stopped
    std::shared_ptr<bool> flushPosted = std::make_shared<bool> (false); // shared with the posted flush
};
} // namespace runner
