// A handshake clock whose time moves only when a test steps it: every tick that comes due on the
// way runs, in time order (ticks due at the same time in the order their timers were started).
// Timers may be started, stopped and destroyed from inside ticks. Message thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pages/connect/handshake_clock.h"

namespace connect_page_test
{
class SteppedClock : public HandshakeClock
{
public:
    std::unique_ptr<Timer> makeTimer (std::function<void()> tick) override
    {
        auto slot = std::make_shared<Slot>();
        slot->tick = std::move (tick);
        slots.push_back (slot);
        return std::make_unique<SteppedTimer> (*this, std::move (slot));
    }

    // Moves time on by `ms`.
    void advance (std::int64_t ms)
    {
        const auto until = time + ms;
        while (auto slot = nextDue (until))
        {
            time = slot->due;
            slot->due += slot->period;
            const auto run = slot->tick; // the tick may destroy its timer
            run();
        }
        time = until;
        std::erase_if (slots, [] (const auto& s) { return s.expired(); });
    }

    std::int64_t now() const noexcept { return time; }

private:
    struct Slot
    {
        std::function<void()> tick;
        std::int64_t period = 0, due = 0;
        std::uint64_t started = 0;
        bool running = false;
    };

    class SteppedTimer : public Timer
    {
    public:
        SteppedTimer (SteppedClock& c, std::shared_ptr<Slot> s) : clock (c), slot (std::move (s)) {}
        ~SteppedTimer() override { slot->running = false; }

        void start (int periodMs) override
        {
            slot->period = std::max (1, periodMs);
            slot->due = clock.time + slot->period;
            slot->started = ++clock.starts;
            slot->running = true;
        }

        void stop() override { slot->running = false; }
        bool isRunning() const override { return slot->running; }

    private:
        SteppedClock& clock;
        std::shared_ptr<Slot> slot;
    };

    std::shared_ptr<Slot> nextDue (std::int64_t until) const
    {
        std::shared_ptr<Slot> next;
        for (const auto& weak : slots)
            if (auto s = weak.lock(); s && s->running && s->due <= until
                                      && (! next || s->due < next->due || (s->due == next->due && s->started < next->started)))
                next = s;
        return next;
    }

    std::vector<std::weak_ptr<Slot>> slots;
    std::int64_t time = 0;
    std::uint64_t starts = 0;
};
} // namespace connect_page_test
