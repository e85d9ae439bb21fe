#include "pages/connect/handshake_clock.h"

#include <juce_events/juce_events.h>

namespace
{
// Message thread: a JUCE timer behind the handshake clock's timer.
class LoopTimer final : public HandshakeClock::Timer, private juce::Timer
{
public:
    explicit LoopTimer (std::function<void()> onTick) : tick (std::move (onTick)) {}
    ~LoopTimer() override { stopTimer(); }

    void start (int periodMs) override { startTimer (periodMs); }
    void stop() override { stopTimer(); }
    bool isRunning() const override { return isTimerRunning(); }

private:
    void timerCallback() override
    {
        // The tick may destroy this timer: it runs from a copy.
        const auto run = tick;
        run();
    }

    std::function<void()> tick;
};

class LoopClock final : public HandshakeClock
{
public:
    std::unique_ptr<Timer> makeTimer (std::function<void()> tick) override { return std::make_unique<LoopTimer> (std::move (tick)); }
};
} // namespace

HandshakeClock& HandshakeClock::messageLoop()
{
    static LoopClock clock;
    return clock;
}
