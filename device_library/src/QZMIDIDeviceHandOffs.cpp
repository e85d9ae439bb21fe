// Where the receive path hands messages to the device's transfers. The firmware update takes
// every accepted message while the device is in firmware-update mode; the boot transfer takes
// every completed chunked message whose command is one of the uncompressed commands (its
// acknowledgement word stands at data bytes 8 to 11). Input thread, lock held.
#include "QZMIDIDevice.h"

#include <algorithm>

void QZMIDIDevice::handOffToFirmware (const std::uint8_t* message, std::size_t count)
{
    firmware->handleUpdateMessage (message, count);
}

void QZMIDIDevice::handOffBootAcknowledgement (const QZReceiveBuffer& buffer)
{
    const auto count = std::min (buffer.data.size(), static_cast<std::size_t> (std::max (buffer.total, 0)));
    handleBootAcknowledgement (buffer.data.data(), count);
}
