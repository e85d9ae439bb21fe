#pragma once

#include <functional>

#include <juce_events/juce_events.h>

// A timer that runs its function once, `delayMs` after start; starting it again restarts the
// wait. Destroying it cancels what is pending. Message thread only.
class OneShotTimer : private juce::Timer
{
public:
    ~OneShotTimer() override { stopTimer(); }

    void start (int delayMs, std::function<void()> onDue)
    {
        due = std::move (onDue);
        startTimer (delayMs);
    }

    void cancel() { stopTimer(); }
    bool isPending() const { return isTimerRunning(); }

private:
    void timerCallback() override
    {
        stopTimer();
        // The function may restart or destroy this timer: it runs from a copy.
        const auto run = due;
        run();
    }

    std::function<void()> due;
};
