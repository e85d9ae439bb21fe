#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The state of the link to the mixer, as the device-state event reports it.
enum class ConnectionStatus
{
    notConnected,
    connecting,
    connected,
    connectedFirmware
};

// "ConnectionStatus.notConnected" and so on.
std::string toString (ConnectionStatus status);

// The events of the application bus (plain records).

// A device was opened (connecting) or dropped (notConnected).
struct QZDeviceStateChangeEvent
{
    ConnectionStatus status;
};

// A message from the device: its parameter address and a copy of its payload bytes.
struct QZMessageNoticeEvent
{
    uint32_t address;
    std::vector<uint8_t> data;
};

// A firmware-transfer report: kind 1 after each packet (done of total), 0 finished, -1 failed.
struct QZMessageProcessEvent
{
    int32_t kind;
    int32_t done;
    int32_t total;
};

// The user chose a firmware file and the device was asked to restart in its updater.
struct QZJumpFirmwareEvent
{
    std::string path;
};

// The global model handled a notice with this address.
struct QZGlobalMessageEvent
{
    uint32_t address;
};

// The preset model handled a notice with this full address (element index included), or 1111
// once before 0x10 after a whole preset block.
struct QZPresetMessageEvent
{
    uint32_t address;
};
