#pragma once

// The lists the library posts to the host's port for a device (Contract 1). Element 0 is the
// kind, element 1 the address of the host callback that handles the list, element 2 the device
// handle. Each reads the device's registered port, so call them with the device's lock held;
// nothing is posted without a registered port or before InitUiApiDL succeeded. Any thread.

#include <cstdint>

class QZMIDIDevice;

namespace qz
{
// Kind 0, DeviceStateMessage: (0, stateCallback, device, state). Nothing for a null callback.
void postDeviceState (const QZMIDIDevice& device, void* stateCallback, std::int32_t state);

// Kind 1, DeviceDataMessage: (1, receiveCallback, device, command, bytes address, count, tag).
// The bytes must stay valid until the host's callback has copied them.
void postDeviceData (const QZMIDIDevice& device, void* receiveCallback, std::uint32_t command,
                     const std::uint8_t* bytes, std::uint32_t count, std::int32_t tag);

// Kind 2, DeviceProgressMessage: (2, progressCallback, device, a, b, c, d).
void postDeviceProgress (const QZMIDIDevice& device, void* progressCallback,
                         std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
} // namespace qz
