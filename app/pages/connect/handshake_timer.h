#pragma once

#include <functional>
#include <memory>

#include "pages/connect/handshake_clock.h"

// The one timer of the connection handshake: the probes, then the preset-block requests, then
// the global-block requests, on the clock it is given. Starting one cancels the one before. The
// delayed firmware-mode probe of a probe tick is a separate one-shot timer: cancelling does not
// stop one that is already due, but nothing runs once this object is gone. Message thread only.
class HandshakeTimer
{
public:
    static constexpr int probePeriodMs = 300;
    static constexpr int firmwareProbeDelayMs = 200;
    static constexpr int blockRequestPeriodMs = 200;
    static constexpr int blockRequestTries = 4;

    explicit HandshakeTimer (HandshakeClock& clock);
    ~HandshakeTimer();

    // Every 300 ms: `softProbe`, and 200 ms after it `firmwareProbe`; until cancelled.
    void startProbes (std::function<void()> softProbe, std::function<void()> firmwareProbe);

    // Every 200 ms `request`, `tries` times in all (the first 200 ms from now).
    void startRequests (std::function<void()> request, int tries = blockRequestTries);

    void cancel();
    bool isRunning() const;

private:
    class Ticker;

    HandshakeClock& clock;
    std::unique_ptr<Ticker> ticker;
    std::unique_ptr<Ticker> delayedProbe;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
