/*
 * Puts a component in a desktop window that exists only in memory and paints when told to. Adding
 * RecordingWindow to the desktop makes JUCE ask createNewPeer() for a Peer, which collects repaint
 * requests in a pending list. paintFrame() paints that list into an image and returns the painted
 * area, while discardPending() drops it unpainted. The image is kept between frames, so screen()
 * shows the accumulated result.
 */
#include "recording_window.h"

namespace testing_support
{
class RecordingWindow::Peer : public juce::ComponentPeer
{
public:
    Peer (juce::Component& c, int flags) : juce::ComponentPeer (c, flags), bounds (c.getBounds()) {}

    // A frame as a window system makes it at the display's refresh: the refresh's listeners run
    // first (they may ask for repaints), then the areas asked for are painted.
    std::int64_t paintFrame()
    {
        vBlankListeners.call ([] (auto& l) { l.onVBlank(); });
        std::int64_t area = 0;
        pending.consolidate();
        // The list holds no overlaps, so shared pixels count once: 10 x 10 requests at (0, 0) and
        // (5, 0) give 150, not 200.
        for (const auto& r : pending)
            area += static_cast<std::int64_t> (r.getWidth()) * r.getHeight();
        if (! pending.isEmpty())
        {
            // A change of size starts a new, transparent image. The minimum of 1 keeps the image
            // valid for an empty window.
            if (frame.getWidth() != bounds.getWidth() || frame.getHeight() != bounds.getHeight())
                frame = juce::Image (juce::Image::ARGB, std::max (1, bounds.getWidth()), std::max (1, bounds.getHeight()), true);
            juce::LowLevelGraphicsSoftwareRenderer context (frame);
            context.clipToRectangleList (pending);
            handlePaint (context);
        }
        pending.clear();
        return area;
    }

    void discard() { pending.clear(); }
    const juce::Image& screen() const noexcept { return frame; }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& r, bool) override
    {
        // Stored first, because handleMovedOrResized() reads the new area back through
        // getBounds().
        bounds = r;
        handleMovedOrResized();
    }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return true; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    // Clipped to the window, so parts outside it do not add to the area that paintFrame() reports.
    void repaint (const juce::Rectangle<int>& area) override { pending.add (area.getIntersection (bounds.withZeroOrigin())); }
    void performAnyPendingRepaintsNow() override { paintFrame(); }
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
    juce::RectangleList<int> pending;
    juce::Image frame;
};

RecordingWindow::RecordingWindow (juce::Component& c) : content (c)
{
    // Has to precede addToDesktop(), which creates the peer, and the peer copies its bounds from
    // this component.
    setBounds (0, 0, content.getWidth(), content.getHeight());
    content.setTopLeftPosition (0, 0);
    addAndMakeVisible (content);
    addToDesktop (0);
    setVisible (true);
}

RecordingWindow::~RecordingWindow()
{
    // The content belongs to the caller, so it is only detached.
    removeChildComponent (&content);
    removeFromDesktop();
}

juce::ComponentPeer* RecordingWindow::createNewPeer (int styleFlags, void*)
{
    // JUCE deletes the peer when the window leaves the desktop; this pointer only borrows it.
    peer = new Peer (*this, styleFlags);
    return peer;
}

std::int64_t RecordingWindow::paintFrame() { return peer != nullptr ? peer->paintFrame() : 0; }
void RecordingWindow::discardPending()
{
    if (peer != nullptr)
        peer->discard();
}

// Copies of a juce::Image share their pixels, so a caller comparing two frames needs createCopy()
// of the first.
const juce::Image& RecordingWindow::screen() const
{
    static const juce::Image none;
    return peer != nullptr ? peer->screen() : none;
}
} // namespace testing_support
