#include "window_refresh.h"

#include "plugins/juce_x_display.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <malloc.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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
class WindowRefresh::RepaintHook : public juce::CachedComponentImage
{
public:
    RepaintHook (juce::Component& c, WindowRefresh& p) : owner (c), refresh (p) {}

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        refresh.wake();
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        refresh.wake();
        return true;
    }
    void releaseResources() override {}

private:
    juce::Component& owner;
    WindowRefresh& refresh;
};

// The window system's exposures of the window, on a connection of its own to the X server, read on
// the message thread.
class WindowRefresh::Exposures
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

// A periodic timer file among the message thread's event-loop files: the thread wakes from its own
// wait at each tick, with no other thread in between.
class WindowRefresh::Clock
{
public:
    explicit Clock (std::function<void()> ticked) : onTick (std::move (ticked))
    {
        if (fd >= 0)
            juce::LinuxEventLoop::registerFdCallback (fd, [this] (int) { read(); });
    }
    ~Clock()
    {
        if (fd < 0)
            return;
        juce::LinuxEventLoop::unregisterFdCallback (fd);
        ::close (fd);
    }
    Clock (const Clock&) = delete;
    Clock& operator= (const Clock&) = delete;

    bool valid() const noexcept { return fd >= 0; }
    bool isRunning() const noexcept { return running; }

    // Ticks `hz` times a second from now on (the first tick one period from now).
    void start (int hz)
    {
        const long long period = 1000000000LL / std::max (1, hz);
        itimerspec spec {};
        spec.it_interval.tv_sec = static_cast<time_t> (period / 1000000000LL);
        spec.it_interval.tv_nsec = static_cast<long> (period % 1000000000LL);
        spec.it_value = spec.it_interval;
        running = valid() && timerfd_settime (fd, 0, &spec, nullptr) == 0;
    }
    void stop()
    {
        if (! std::exchange (running, false))
            return;
        const itimerspec disarmed {};
        timerfd_settime (fd, 0, &disarmed, nullptr);
    }

private:
    void read()
    {
        std::uint64_t expirations = 0; // ticks missed while the thread was busy are not made up
        if (::read (fd, &expirations, sizeof expirations) == static_cast<ssize_t> (sizeof expirations) && running)
            onTick();
    }

    std::function<void()> onTick;
    int fd = timerfd_create (CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    bool running = false;
};

WindowRefresh::WindowRefresh (juce::Component& w)
    : window (w),
      frames (&w, [this] { frame(); }),
      exposures (std::make_unique<Exposures> ([this] { wake(); })),
      clock (std::make_unique<Clock> ([this] { tick(); }))
{
    window.setCachedComponentImage (new RepaintHook (window, *this));
    exposures->watch (window.getPeer());
}

WindowRefresh::~WindowRefresh()
{
    *alive = false;
    if (dynamic_cast<RepaintHook*> (window.getCachedComponentImage()) != nullptr)
        window.setCachedComponentImage (nullptr);
    clock = nullptr;
    // The window refreshes as JUCE made it.
    if (drivenPeer != nullptr && drivenPeer == window.getPeer())
        if (auto* timer = refreshTimer(); timer != nullptr && ! timer->isTimerRunning())
            timer->startTimer (juceIntervalMs > 0 ? juceIntervalMs : 1000 / unnamedRefreshHz);
}

bool WindowRefresh::canDrive() const
{
    return refreshTimer() != nullptr && clock->valid() && exposures->watching()
           && dynamic_cast<RepaintHook*> (window.getCachedComponentImage()) != nullptr;
}

bool WindowRefresh::isPaused() const
{
    const auto* timer = refreshTimer();
    return timer != nullptr && ! timer->isTimerRunning() && ! clock->isRunning();
}

bool WindowRefresh::drivesTicks() const
{
    const auto* timer = refreshTimer();
    return timer != nullptr && ! timer->isTimerRunning() && clock->isRunning() && drivenPeer == window.getPeer();
}

juce::Timer* WindowRefresh::refreshTimer() const
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return nullptr;
    const auto offset = refreshTimerOffset (*peer);
    if (! offset)
        return nullptr;
    return reinterpret_cast<juce::Timer*> (static_cast<char*> (dynamic_cast<void*> (peer)) + *offset);
}

bool WindowRefresh::othersListen() const
{
    const auto* peer = window.getPeer();
    return peer != nullptr && RefreshListeners::of (*peer) > 1;
}

// At each refresh, the clock's or JUCE's (a new peer's first ticks, or JUCE starting its timer
// again when the window moves).
void WindowRefresh::frame()
{
    exposures->watch (window.getPeer());
    auto* timer = refreshTimer();
    if (timer == nullptr)
        return;
    if (timer->isTimerRunning() && clock->valid())
        takeOver (*timer);
    if (std::exchange (repainted, false))
    {
        idleFrames = 0;
        return;
    }
    if (++idleFrames < idleFramesBeforePause || othersListen() || ! canDrive())
        return;
    idleFrames = 0;
    clock->stop();
}

void WindowRefresh::takeOver (juce::Timer& timer)
{
    juceIntervalMs = timer.getTimerInterval();
    timer.stopTimer();
    drivenPeer = window.getPeer();
    hz = displayRefreshHz();
    clock->start (hz);
}

// A tick of the clock: what JUCE's timer would run (the listeners of the refresh, then the paint
// of what was asked to repaint), then the flush of a painted frame.
void WindowRefresh::tick()
{
    auto* timer = window.getPeer() == drivenPeer ? refreshTimer() : nullptr;
    if (timer == nullptr)
    {
        clock->stop(); // the peer has gone; its successor runs JUCE's timer until its first tick
        return;
    }
    const std::weak_ptr<bool> stillHere = alive; // a listener may close the window
    inTick = true;
    paintedInTick = false;
    timer->timerCallback();
    if (stillHere.expired())
        return;
    inTick = false;
    if (paintedInTick)
        onJuceDisplay ([] (_XDisplay*) {});
}

void WindowRefresh::wake()
{
    repainted = true;
    if (drivenPeer != nullptr && ! clock->isRunning() && drivenPeer == window.getPeer())
        clock->start (hz);
}

void WindowRefresh::painted()
{
    if (inTick)
    {
        paintedInTick = true; // flushed when the tick returns
        return;
    }
    if (std::exchange (*flushPosted, true))
        return;
    juce::MessageManager::callAsync ([posted = flushPosted] {
        *posted = false;
        onJuceDisplay ([] (_XDisplay*) {});
    });
}

// The display's refresh rate as JUCE rounds it; where the display names none (JUCE guesses
// 100 Hz), 60 Hz, what such a display most likely shows.
int WindowRefresh::displayRefreshHz() const
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getScreenBounds());
    const auto named = display != nullptr ? juce::roundToInt (display->verticalFrequencyHz.value_or (0.0)) : 0;
    return named > 0 ? named : unnamedRefreshHz;
}
} // namespace runner
