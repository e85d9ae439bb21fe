// A window without a display for benchmarks: a top-level component whose peer records every area
// the components ask to repaint and paints exactly those areas into an image when asked, as a
// window system would at its next frame. So a benchmark sees how much of the screen a change
// repaints and what painting it costs. Message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace bench_support
{
class RecordingWindow : public juce::Component
{
public:
    // Puts `content` in the window at its own size and the window on the desktop.
    explicit RecordingWindow (juce::Component& content);
    ~RecordingWindow() override;

    // A frame: the display's refresh (its listeners, such as juce::VBlankAttachment, run), then
    // every area asked for since the last frame is painted; gives their area in pixels (overlaps
    // counted once).
    std::int64_t paintFrame();
    // Forgets what was asked for without painting it.
    void discardPending();

private:
    class Peer;
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override;

    juce::Component& content;
    Peer* peer = nullptr;
};
} // namespace bench_support
