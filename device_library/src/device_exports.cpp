// The C interface for devices: scanning, connecting, sending, callbacks, timers. Every export
// runs on the calling thread (the application: its UI thread) and raises nothing; a handle that
// is not one of the owner's listed devices counts as no device.
#include <cstdio>

#include "QZMIDIManager.h"
#include "QZUSBTools.h"
#include "file_log.h"
#include "message_thread.h"
#include "packet_protocol.h"
#include "port_messages.h"

namespace
{
// The listed device behind a handle, without creating the owner.
QZMIDIDevice* listedDevice (void* handle)
{
    auto* owner = QZMIDIManager::getInstanceWithoutCreating();
    return owner != nullptr && handle != nullptr ? owner->findDevice (handle) : nullptr;
}

// A path as the transfers take it: a null path is an empty one, which no file has.
std::string pathText (const char* path)
{
    return path != nullptr ? std::string (path) : std::string();
}

// Calls `found` at most once, before returning, and not at all when nothing matches. The array
// belongs to a local vector, so the host must copy the positions during the call.
template <typename Scan>
void reportPorts (const char* nameFilter, QZFoundPortsFn found, Scan scan)
{
    if (nameFilter == nullptr || found == nullptr)
        return;
    auto* owner = QZMIDIManager::getInstance();
    if (owner == nullptr)
        return;

    const auto indexes = scan (*owner, juce::String::fromUTF8 (nameFilter));
    if (! indexes.empty())
        found (indexes.data(), static_cast<std::int32_t> (indexes.size()));
}

// What both sends share: the probe command goes out at once as a direct frame, any other command
// to `queue`; -1 for no device or bad data.
template <typename Queue>
int32_t sendOrQueue (void* device, int32_t command, const uint8_t* data, int32_t length, Queue queue)
{
    auto* listed = listedDevice (device);
    // Null data is accepted only with length 0. The negative test must precede the conversion to
    // std::size_t below, where -1 would become a huge count.
    if (listed == nullptr || length < 0 || (data == nullptr && length > 0))
        return -1;

    const auto address = static_cast<std::uint32_t> (command);
    const auto count = static_cast<std::size_t> (length);
    // The probe bypasses `queue`, so the kind and drag arguments bound into that callable have no
    // effect on it.
    if (address == qz::packet::directProbeCommand)
        return listed->sendDirect (address, data, count);
    return queue (*listed, address, data, count);
}
} // namespace

extern "C" {

void registerSendPort (void* device, int64_t port)
{
    // An unknown handle is ignored without any result to the host.
    if (auto* listed = listedDevice (device))
        listed->setPort (port);
}

void scanInDevice (const char* nameFilter, QZFoundPortsFn found)
{
    qz::writeLog ("scanInDevice-----");
    reportPorts (nameFilter, found, [] (QZMIDIManager& owner, const juce::String& filter) { return owner.scanInputs (filter); });
}

void scanOutDevice (const char* nameFilter, QZFoundPortsFn found)
{
    reportPorts (nameFilter, found, [] (QZMIDIManager& owner, const juce::String& filter) { return owner.scanOutputs (filter); });
}

void* connectDevice (int32_t inputIndex, int32_t outputIndex, const char* connectName, void* receiveCallback,
                     void* stateCallback, void* sentCallback)
{
    juce::ignoreUnused (sentCallback);   // the library reports no completion of queued messages
    // Tested before getInstance, so a call with missing arguments does not create the owner.
    if (connectName == nullptr || receiveCallback == nullptr)
        return nullptr;
    auto* owner = QZMIDIManager::getInstance();
    if (owner == nullptr)
        return nullptr;

    // The indexes are positions in the unfiltered port lists, as the scan exports report them.
    auto* device = owner->connectByIndex (inputIndex, outputIndex, juce::String::fromUTF8 (connectName));
    std::printf ("\n connectDevice: ");
    if (device == nullptr)
        return nullptr;

    // The lambdas capture the host's pointers by value because they outlive this call. They pass
    // each pointer on to the port message functions together with the event instead of calling it
    // here. The last one does nothing, in line with the ignored sentCallback.
    device->setCallbacks (
        [receiveCallback] (QZMIDIDevice& d, std::uint32_t command, const std::uint8_t* bytes, std::uint32_t count,
                           std::int32_t tag) { qz::postDeviceData (d, receiveCallback, command, bytes, count, tag); },
        [stateCallback] (QZMIDIDevice& d, std::int32_t state) { qz::postDeviceState (d, stateCallback, state); },
        [] (QZMIDIDevice&, std::int32_t, std::int32_t, std::uint32_t) {});
    return device;
}

bool checkDeviceConnecting (void* device)
{
    // May create the owner, in which case its device list is empty and the answer is false. When
    // checkDevice itself returns false it has also deleted the device, so the host must drop the
    // handle.
    auto* owner = QZMIDIManager::getInstance();
    auto* listed = listedDevice (device);
    return owner != nullptr && listed != nullptr && owner->checkDevice (*listed);
}

void disConnectDevice (void* device)
{
    // An unknown handle turns into null, which removeDevice ignores, so disconnecting the same
    // handle twice does nothing the second time.
    if (auto* owner = QZMIDIManager::getInstance())
        owner->removeDevice (listedDevice (device));
}

int32_t sendMidiMessage (void* device, int32_t command, const uint8_t* data, int32_t length, int32_t kind)
{
    return sendOrQueue (device, command, data, length, [kind] (QZMIDIDevice& d, std::uint32_t address, const uint8_t* bytes, std::size_t count) {
        // Only the low byte of `kind` is kept: 258 becomes 2 and -1 becomes 255.
        return d.queueMessage (address, bytes, count, static_cast<std::uint8_t> (kind & 0xFF));
    });
}

int32_t sendMidiDragMessage (void* device, int32_t command, const uint8_t* data, int32_t length, int32_t kind,
                             int32_t dragId, int32_t parameterBytes)
{
    // Also refuses a negative length, since parameterBytes is at least 0 and would exceed it. With
    // length 10, parameterBytes may be 0 to 10. This test comes before the probe shortcut, so a
    // probe with a bad dragId is refused too.
    if (dragId <= 0 || parameterBytes < 0 || parameterBytes > length)
        return -1;
    return sendOrQueue (device, command, data, length, [=] (QZMIDIDevice& d, std::uint32_t address, const uint8_t* bytes, std::size_t count) {
        return d.queueDragMessage (address, bytes, count, static_cast<std::uint8_t> (kind & 0xFF), dragId,
                                   static_cast<std::size_t> (parameterBytes));
    });
}

int32_t deviceProcessCallback (void* device, void* progressCallback)
{
    auto* listed = listedDevice (device);
    if (listed == nullptr || progressCallback == nullptr)
        return -1;

    // As in connectDevice, the host's pointer is copied into the lambda, which is used long after
    // this call returns.
    listed->setProcessCallback ([progressCallback] (QZMIDIDevice& d, std::int32_t a, std::int32_t b, std::int32_t c,
                                                    std::int32_t e) { qz::postDeviceProgress (d, progressCallback, a, b, c, e); });
    return 0;
}

bool setDeviceCompress (void* device, int32_t on)
{
    auto* listed = listedDevice (device);
    if (listed == nullptr)
        return false;
    // Exactly 1 switches compression on; any other value, 2 included, switches it off. The
    // returned true says that the device was found, not which setting it now has.
    listed->setCompress (on == 1);
    return true;
}

int32_t deviceStartUpdate (void* device, const char* firmwarePath)
{
    auto* listed = listedDevice (device);
    // A null path reaches the update as an empty string, so the refusal comes from there; -1 here
    // means no listed device.
    return listed != nullptr ? listed->startFirmwareUpdate (pathText (firmwarePath)) : -1;
}

void timerCallback (void* device, int32_t timerId)
{
    if (auto* listed = listedDevice (device))
    {
        // The firmware update has its own timer handler; every other id, 9 included, goes to the
        // device.
        if (timerId == QZFirmware::updateTimer)
            listed->getFirmware().timerCallback (timerId);
        else
            listed->timerCallback (timerId);
    }
    // Outside the device test on purpose of control flow: timer 9 dispatches a message even when
    // the handle is null or no longer listed.
    if (timerId == 9)
        qz::dispatchOnePendingMessage();
}

int32_t deviceStartBoot (void* device, const char* descriptionPath)
{
    auto* listed = listedDevice (device);
    // The -1 for an unlisted handle has the same value as StartError::dataFileUnreadable, so the
    // host cannot tell the two apart by the number alone.
    return listed != nullptr ? listed->startBootTransfer (pathText (descriptionPath)) : -1;
}

int64_t executeCallback (QZExecuteFn fn)
{
    // Runs the host's function directly, before returning, with fixed arguments and passes its
    // result back; a function that itself returns -1 looks like a null one.
    return fn != nullptr ? fn (0, 1, 0, 1, 1) : -1;
}

} // extern "C"
