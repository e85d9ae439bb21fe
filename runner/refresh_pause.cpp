#include "refresh_pause.h"

#include "plugins/juce_x_display.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <malloc.h>

#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace runner
{
namespace
{
// Where the refresh timer lies in a window's peer: the offset of the one member whose virtual table
// is that of JUCE's refresh timer, looked for once, in the first peer asked about. None when JUCE
// has no such timer or the peer does not hold exactly one.
std::optional<size_t> refreshTimerOffset (juce::ComponentPeer& peer)
{
    static const std::optional<size_t> offset = [&peer]() -> std::optional<size_t> {
        const auto* table = static_cast<const char*> (dlsym (RTLD_DEFAULT, "_ZTVN4juce18LinuxComponentPeer18LinuxVBlankManagerE"));
        if (table == nullptr)
            return std::nullopt;
        // An object's virtual pointer points past the table's offset-to-top and type entries.
        const void* const virtualPointer = table + 2 * sizeof (void*);
        auto* start = static_cast<char*> (dynamic_cast<void*> (&peer));
        const auto size = malloc_usable_size (start);
        std::optional<size_t> found;
        for (size_t at = 0; at + sizeof (void*) <= size; at += alignof (void*))
        {
            const void* word = nullptr;
            std::memcpy (&word, start + at, sizeof word);
            if (word != virtualPointer)
                continue;
            if (found)
                return std::nullopt;
            found = at;
        }
        return found;
    }();
    return offset;
}

// The listeners of a peer's refresh, which ComponentPeer keeps to itself and its kind.
struct RefreshListeners : juce::ComponentPeer
{
    static int of (const juce::ComponentPeer& peer) { return (peer.*(&RefreshListeners::vBlankListeners)).size(); }
};
} // namespace

// Hears every repaint in the window on its way to the window system; paints the window as it
// paints itself.
class RefreshPause::RepaintHook : public juce::CachedComponentImage
{
public:
    RepaintHook (juce::Component& c, RefreshPause& p) : owner (c), pause (p) {}

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        pause.wake();
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        pause.wake();
        return true;
    }
    void releaseResources() override {}

private:
    juce::Component& owner;
    RefreshPause& pause;
};

// The window system's exposures of the window, on a connection of its own to the X server, read on
// the message thread.
class RefreshPause::Exposures
{
public:
    explicit Exposures (std::function<void()> exposed) : onExposed (std::move (exposed))
    {
        if (display != nullptr)
            juce::LinuxEventLoop::registerFdCallback (ConnectionNumber (display), [this] (int) { read(); });
    }
    ~Exposures()
    {
        if (display == nullptr)
            return;
        juce::LinuxEventLoop::unregisterFdCallback (ConnectionNumber (display));
        XCloseDisplay (display);
    }
    Exposures (const Exposures&) = delete;
    Exposures& operator= (const Exposures&) = delete;

    // Watches the window of `peer` (the peer may change during the window's life).
    void watch (juce::ComponentPeer* peer)
    {
        const auto window = peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : ::Window {};
        if (display == nullptr || window == watched)
            return;
        watched = window;
        if (window != ::Window {})
        {
            XSelectInput (display, window, ExposureMask);
            XFlush (display);
        }
    }
    bool watching() const noexcept { return display != nullptr && watched != ::Window {}; }

private:
    void read()
    {
        bool exposed = false;
        while (XPending (display) > 0)
        {
            XEvent event {};
            XNextEvent (display, &event);
            exposed = exposed || event.type == Expose;
        }
        if (exposed)
            onExposed();
    }

    std::function<void()> onExposed;
    Display* display = XOpenDisplay (nullptr);
    ::Window watched {};
};

RefreshPause::RefreshPause (juce::Component& w)
    : window (w), frames (&w, [this] { frame(); }), exposures (std::make_unique<Exposures> ([this] { wake(); }))
{
    window.setCachedComponentImage (new RepaintHook (window, *this));
    exposures->watch (window.getPeer());
}

RefreshPause::~RefreshPause()
{
    if (dynamic_cast<RepaintHook*> (window.getCachedComponentImage()) != nullptr)
        window.setCachedComponentImage (nullptr);
    wake(); // the window refreshes as JUCE made it
}

bool RefreshPause::canPause() const
{
    return refreshTimer() != nullptr && exposures->watching()
           && dynamic_cast<RepaintHook*> (window.getCachedComponentImage()) != nullptr;
}

bool RefreshPause::isPaused() const
{
    const auto* timer = refreshTimer();
    return timer != nullptr && ! timer->isTimerRunning();
}

juce::Timer* RefreshPause::refreshTimer() const
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return nullptr;
    const auto offset = refreshTimerOffset (*peer);
    if (! offset)
        return nullptr;
    return reinterpret_cast<juce::Timer*> (static_cast<char*> (dynamic_cast<void*> (peer)) + *offset);
}

bool RefreshPause::othersListen() const
{
    const auto* peer = window.getPeer();
    return peer != nullptr && RefreshListeners::of (*peer) > 1;
}

// At each refresh of the running timer (JUCE may also start it again itself, when the window moves).
void RefreshPause::frame()
{
    pausedPeer = nullptr;
    exposures->watch (window.getPeer());
    if (auto* timer = refreshTimer())
        paceUnnamedRefresh (*timer);
    if (std::exchange (repainted, false))
    {
        idleFrames = 0;
        return;
    }
    if (++idleFrames < idleFramesBeforePause || othersListen() || ! canPause())
        return;
    idleFrames = 0;
    auto* timer = refreshTimer();
    refreshIntervalMs = timer->getTimerInterval();
    timer->stopTimer();
    pausedPeer = window.getPeer();
}

void RefreshPause::wake()
{
    repainted = true;
    // A peer made since the pause runs its own timer.
    if (auto* peer = std::exchange (pausedPeer, nullptr); peer != nullptr && peer == window.getPeer())
        if (auto* timer = refreshTimer())
            timer->startTimer (refreshIntervalMs);
}

void RefreshPause::painted()
{
    if (std::exchange (*flushPosted, true))
        return;
    juce::MessageManager::callAsync ([posted = flushPosted] {
        *posted = false;
        onJuceDisplay ([] (_XDisplay*) {});
    });
}

// JUCE refreshes at 100 Hz where the display names no rate (and starts its timer so again when
// the window moves); 60 Hz is what such a display most likely shows.
void RefreshPause::paceUnnamedRefresh (juce::Timer& timer) const
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getScreenBounds());
    const bool named = display != nullptr && display->verticalFrequencyHz.value_or (0.0) >= 1.0;
    constexpr int unnamedMs = 1000 / unnamedRefreshHz;
    if (! named && timer.isTimerRunning() && timer.getTimerInterval() < unnamedMs)
        timer.startTimer (unnamedMs);
}
} // namespace runner
