#pragma once

// The one frame source of all level meters. While a bar of some meter moves, the source asks each
// moving meter for a frame at every refresh of the display (one juce::VBlankAttachment, on one of
// those meters); a meter leaves the source when its bars have reached their targets, and the
// source detaches when none is left, so between meter notices with nothing moving it runs nothing.
// While the window is minimised it draws no frames: it looks at the window at most four times a
// second and, when it finds it minimised, lets the meters go until one of them moves again after
// that. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class MeterFrames
{
public:
    // What a meter did at a frame: whether it repainted anything, and whether a bar still moves.
    struct Frame
    {
        bool drew = false;
        bool moving = false;
    };
    // A meter as the source sees it: a component that draws frames.
    class Client : public juce::Component
    {
    public:
        virtual Frame drawFrame() = 0;
        // The source has just attached to the refresh for this meter: it repaints a little of
        // what moves, since a window may pause its refresh while nothing in it repaints and start
        // it again only at a repaint.
        virtual void framesStarted() = 0;
    };

    static MeterFrames& shared();

    // A bar of `meter` moves: the meter gets a frame at each refresh until it says it is done.
    void add (Client& meter);
    // The meter draws no more frames (it is muted, done or going away).
    void remove (Client& meter);

    // Whether the window that shows `shown` (the meters' window) is minimised; looked up at most
    // four times a second, the answer kept in between. A minimised window needs no repaints: it
    // is painted whole when it shows again.
    bool windowMinimised (const juce::Component& shown);

    // Whether the source is attached to the display's refresh now.
    bool running() const noexcept { return attachment != nullptr; }
    // Frames drawn so far (each refresh at which at least one meter drew).
    std::int64_t framesDrawn() const noexcept { return frames; }

private:
    MeterFrames() = default;
    void frame();
    void attach();
    static constexpr juce::uint32 checkPeriodMs = 250;

    std::vector<Client*> meters;
    std::unique_ptr<juce::VBlankAttachment> attachment;
    Client* attachedTo = nullptr; // the meter the attachment listens to (or the last one asked)
    juce::uint32 nextCheck = 0;
    bool minimised = false;
    std::int64_t frames = 0;
};
