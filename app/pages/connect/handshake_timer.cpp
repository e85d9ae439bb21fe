/*
 * Drives the handshake with JUCE timers: startProbes repeats a soft probe and schedules a firmware
 * probe after it, while startRequests repeats a request a limited number of times. Each start
 * replaces the running ticker, and the first call comes one full period later.
 */
#include "pages/connect/handshake_timer.h"

// Message thread: one periodic timer that runs `tick` and stops itself after `limit` ticks
// (0: no limit).
class HandshakeTimer::Ticker : public juce::Timer
{
public:
    Ticker (std::function<void()> onTick, int tickLimit) : tick (std::move (onTick)), limit (tickLimit) {}

    void timerCallback() override
    {
        ++ticks;
        // With a limit of 3, the third tick stops the timer before running, so isRunning() is
        // already false inside that last call.
        if (limit > 0 && ticks >= limit)
            stopTimer();
        // The tick may end up cancelling (deleting) this ticker: nothing of it is read after.
        const auto run = tick;
        run();
    }

private:
    std::function<void()> tick;
    int limit = 0;
    int ticks = 0;
};

HandshakeTimer::HandshakeTimer() = default;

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
        // The soft probe may destroy this HandshakeTimer, so the flag is checked before any member
        // is touched.
        if (const auto stillAlive = weakAlive.lock(); ! stillAlive || ! *stillAlive)
            return;
        delayedProbe = std::make_unique<Ticker> (firmwareProbe, 1);
        delayedProbe->startTimer (firmwareProbeDelayMs);
    };
    cancel();
    ticker = std::make_unique<Ticker> (std::move (probe), 0);
    ticker->startTimer (probePeriodMs);
}

void HandshakeTimer::startRequests (std::function<void()> request, int tries)
{
    cancel();
    // Must return here, because a Ticker reads a limit of 0 as endless.
    if (tries <= 0)
        return;
    ticker = std::make_unique<Ticker> (std::move (request), tries);
    ticker->startTimer (blockRequestPeriodMs);
}

void HandshakeTimer::cancel()
{
    ticker = nullptr;
}

bool HandshakeTimer::isRunning() const
{
    return ticker != nullptr && ticker->isTimerRunning();
}
