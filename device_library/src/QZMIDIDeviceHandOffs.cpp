// Where the receive path hands messages to the device's transfers. The firmware update takes
// every accepted message while the device is in firmware-update mode; the boot transfer takes
// every completed chunked message whose command is one of the uncompressed commands (its
// acknowledgement word stands at data bytes 8 to 11; check the length before reading it). Until
// the boot transfer runs here, its messages end at its hand-off. Input thread, lock held.
#include "QZMIDIDevice.h"

void QZMIDIDevice::handOffToFirmware (const std::uint8_t* message, std::size_t count)
{
    firmware->handleUpdateMessage (message, count);
}

void QZMIDIDevice::handOffBootAcknowledgement (const QZReceiveBuffer&) {}
