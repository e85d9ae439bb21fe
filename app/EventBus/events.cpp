/*
 * Gives each connection status a fixed text; a value outside the four enumerators leaves the
 * switch and reads as not connected.
 */
#include "EventBus/events.h"

std::string toString (ConnectionStatus status)
{
    switch (status)
    {
        case ConnectionStatus::notConnected: return "ConnectionStatus.notConnected";
        case ConnectionStatus::connecting: return "ConnectionStatus.connecting";
        case ConnectionStatus::connected: return "ConnectionStatus.connected";
        case ConnectionStatus::connectedFirmware: return "ConnectionStatus.connectedFirmware";
    }
    return "ConnectionStatus.notConnected";
}
