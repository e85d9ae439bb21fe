/*
 * Runs the handshake's repeating callbacks through one replaceable Ticker. startProbes() and
 * startRequests() both call cancel() first, so two repeating jobs never overlap. Each probe tick
 * also makes a second, one-shot Ticker, which cancel() leaves alone and isRunning() does not
 * count.
 */
#include "pages/connect/handshake_timer.h"

// Message thread: one periodic timer of the clock that runs `tick` and stops itself after
// `limit` ticks (0: no limit).
class HandshakeTimer::Ticker
{
public:
    Ticker (HandshakeClock& clock, std::function<void()> onTick, int tickLimit, int periodMs)
        : tick (std::move (onTick)), limit (tickLimit), timer (clock.makeTimer ([this] { ticked(); }))
    {
        timer->start (periodMs);
    }

    bool isRunning() const { return timer->isRunning(); }

private:
    void ticked()
    {
        ++ticks;
        // Stopped before the callback runs, so on the last tick the callback already sees
        // isRunning() as false: with a limit of 4, the fourth tick stops the timer and then runs.
        if (limit > 0 && ticks >= limit)
            timer->stop();
        // The tick may end up cancelling (deleting) this ticker: nothing of it is read after.
        const auto run = tick;
        run();
    }

    std::function<void()> tick;
    int limit = 0;
    int ticks = 0;
    // Declared last, so it is built after the fields ticked() reads and destroyed before them.
    std::unique_ptr<HandshakeClock::Timer> timer;
};

HandshakeTimer::HandshakeTimer (HandshakeClock& timerClock) : clock (timerClock) {}

HandshakeTimer::~HandshakeTimer()
{
    *alive = false;
    cancel();
}

void HandshakeTimer::startProbes (std::function<void()> softProbe, std::function<void()> firmwareProbe)
{
    auto probe = [this, softProbe = std::move (softProbe), firmwareProbe = std::move (firmwareProbe),
                  weakAlive = std::weak_ptr<bool> (alive)] {
        softProbe();
        // softProbe() may destroy this object. The closure lives on in the ticker's local copy, so
        // the flag is checked before `clock` and `delayedProbe` are touched.
        if (const auto stillAlive = weakAlive.lock(); ! stillAlive || ! *stillAlive)
            return;
        delayedProbe = std::make_unique<Ticker> (clock, firmwareProbe, 1, firmwareProbeDelayMs);
    };
    cancel();
    ticker = std::make_unique<Ticker> (clock, std::move (probe), 0, probePeriodMs);
}

void HandshakeTimer::startRequests (std::function<void()> request, int tries)
{
    cancel();
    // A limit of 0 would mean endless ticks to Ticker, so this ends here with the old timer
    // cancelled.
    if (tries <= 0)
        return;
    ticker = std::make_unique<Ticker> (clock, std::move (request), tries, blockRequestPeriodMs);
}

void HandshakeTimer::cancel()
{
    ticker = nullptr;
}

bool HandshakeTimer::isRunning() const
{
    return ticker != nullptr && ticker->isRunning();
}
