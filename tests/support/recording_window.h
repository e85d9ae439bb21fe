// A window without a display: a top-level component whose peer records every area the components
// ask to repaint and paints exactly those areas into its image when asked, as a window system
// would at its next frame. So a benchmark sees how much of the screen a change repaints and what
// painting it costs, and a test what the frames leave on the screen. Message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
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
    // What the frames have painted so far (the window's size; empty before the first frame).
    const juce::Image& screen() const;

private:
    class Peer;
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override;

    juce::Component& content;
    Peer* peer = nullptr;
};
} // namespace testing_support
