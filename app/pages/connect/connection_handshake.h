#pragma once

#include <cstdint>
#include <functional>

#include "EventBus/events.h"
#include "pages/connect/handshake_clock.h"
#include "pages/connect/handshake_timer.h"
#include "runtime/observable.h"

class QZPresetModel;

// The connection handshake after every connection: it probes the mixer until it answers, then
// asks for the preset block and then for the global block, and moves the connection status on
// (`connecting`, `connected`, `connectedFirmware`, `notConnected`) from the device's state and
// answers. It only sends through the models (QZGlobalModel is looked up in the state container at
// each request) and keeps its timer on the clock it is given. Not a component: the connect screen
// hands it the bus's events and shows what it reached. Message thread only.
class ConnectionHandshake
{
public:
    ConnectionHandshake (QZPresetModel& presetModel, runtime::Observable<ConnectionStatus>& status, HandshakeClock& clock);

    // The device manager's connection change: `connecting` switches the payload compression off
    // and starts the probes; `notConnected` stops every request (the progress keeps its value).
    void deviceStateChanged (ConnectionStatus status);

    // A message from the mixer: the answers to the probes and the two blocks move the handshake
    // on from wherever it is; any other address changes nothing.
    void noticeArrived (uint32_t address);

    // 0.33 after the mixer's first answer, 0.66 after the preset block, 0 after the global block.
    double progress() const noexcept { return reached; }
    bool isTimerRunning() const { return timer.isRunning(); }
    // Nothing more is sent (the window closes); a firmware-mode probe already due still runs.
    void cancel() { timer.cancel(); }

    // The mixer answered as its firmware updater (after the status moved to `connectedFirmware`).
    std::function<void()> onFirmwareUpdater;

private:
    QZPresetModel& presetModel;
    runtime::Observable<ConnectionStatus>& status;
    double reached = 0.0;
    HandshakeTimer timer;
};
