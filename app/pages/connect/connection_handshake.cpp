/*
 * Drives the handshake as a chain of requests, each repeated by the one timer until a notice stops
 * it and starts the next stage. Device state changes start or stop the chain, notices carry it
 * forward, and both write the shared connection status that the screens follow.
 */
#include "pages/connect/connection_handshake.h"

#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "runtime/controller_container.h"
#include "utils/console_line.h"

ConnectionHandshake::ConnectionHandshake (QZPresetModel& preset, runtime::Observable<ConnectionStatus>& connectionStatus,
                                          HandshakeClock& clock)
    : presetModel (preset), status (connectionStatus), timer (clock)
{
}

void ConnectionHandshake::deviceStateChanged (ConnectionStatus newStatus)
{
    consoleLine ("QZDeviceStateChangeEvent status:" + juce::String (toString (newStatus)));
    status = newStatus;
    if (newStatus == ConnectionStatus::connecting)
    {
        presetModel.setDeviceCompress();
        // Two different probes are handed over: the soft state is requested once with true and
        // once with false, and the timer decides when each runs.
        timer.startProbes ([this] { presetModel.requestSoftState (true); },
                           [this] { presetModel.requestSoftState (false); });
    }
    else if (newStatus == ConnectionStatus::notConnected)
    {
        consoleLine ("Disconnect");
        timer.cancel();
    }
}

void ConnectionHandshake::noticeArrived (uint32_t address)
{
    // The current stage is not checked, so a repeated or early answer also restarts the chain from
    // its own stage.
    switch (address)
    {
        case QZAddress::softStateProbe:
            timer.cancel();
            reached = 0.33;
            timer.startRequests ([this] { presetModel.reqPresetData(); });
            break;
        case QZAddress::presetBlock:
            timer.cancel();
            reached = 0.66;
            timer.startRequests ([] {
                // When the container holds no global model, this request sends nothing and the
                // timer stays in charge of later attempts.
                if (auto* global = runtime::ControllerContainer::instance().find<QZGlobalModel>())
                    global->reqGlobalData();
            });
            break;
        case QZAddress::globalBlock:
            timer.cancel();
            // Set before the status, so a listener told of the new status already reads 0.
            reached = 0.0;
            status = ConnectionStatus::connected;
            break;
        case QZAddress::firmwareModeProbe:
            timer.cancel();
            // Moved before the callback, which may rely on the new status.
            status = ConnectionStatus::connectedFirmware;
            if (onFirmwareUpdater)
                onFirmwareUpdater();
            break;
        default:
            break;
    }
}
