#pragma once

#include <functional>
#include <memory>

// The time source of the connection handshake: periodic timers it starts and stops. The
// application's clock runs them as timers of the message loop; tests give a clock they step by
// hand. Message thread only.
class HandshakeClock
{
public:
    // One periodic timer. Destroying it stops it, also from inside its own tick.
    class Timer
    {
    public:
        virtual ~Timer() = default;
        // Every `periodMs` from now, until stopped; starting again restarts the period.
        virtual void start (int periodMs) = 0;
        virtual void stop() = 0;
        virtual bool isRunning() const = 0;
    };

    virtual ~HandshakeClock() = default;

    // A timer, stopped, that runs `tick` at each period once started.
    virtual std::unique_ptr<Timer> makeTimer (std::function<void()> tick) = 0;

    // The application's clock: JUCE timers on the message loop.
    static HandshakeClock& messageLoop();
};
