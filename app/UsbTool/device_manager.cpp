/*
 * Connects the device library's C callbacks with the application's handlers. Each operation first
 * offers the library the runtime interface, stores the handler if it has one, then calls the
 * library. Reports end in the onDataReceived functions, which forward them to the stored handlers;
 * there is one slot for each sort of report, not one for each device. Reports that arrive through
 * the native port are lists: handleNativeMessage picks a decoder by element 0, and the decoder
 * checks the elements before calling the same onDataReceived function.
 */
#include "UsbTool/device_manager.h"

#include <limits>
#include <optional>

namespace
{
constexpr const char* deviceNameFilter = "Miravel Deck II";
constexpr const char* chunkedProtocolName = "97";

template <typename Fn>
void* addressOf (Fn* function)
{
    // The cast drops the function's type, so the compiler no longer checks that a callback's
    // signature matches what the library calls.
    return reinterpret_cast<void*> (function);
}

template <typename Fn>
int64_t numberOf (Fn* function)
{
    // Lets a function address carried as a number in a port message be compared with the expected
    // function.
    return static_cast<int64_t> (reinterpret_cast<intptr_t> (function));
}

// Runs a stored handler on a copy, so that a handler that replaces itself stays alive.
template <typename Handler, typename... Args>
void forward (const Handler& handler, Args... args)
{
    // With no handler registered, the report is dropped.
    if (handler)
    {
        auto running = handler;
        running (args...);
    }
}

// Typed reads of the elements of one port message.
class PortMessage
{
public:
    // Holds only a reference, so the reader must not outlive the message; handleNativeMessage
    // creates one for a single call.
    explicit PortMessage (const runtime::NativeValue& list) : message (list) {}

    bool hasElements (size_t count) const { return message.isList && message.items.size() >= count; }

    std::optional<int64_t> wide (size_t index) const
    {
        const auto* element = message.at (index);
        // A missing element and a nested list both read as nothing, so callers may read first and
        // check afterwards.
        if (element == nullptr || element->isList)
            return std::nullopt;
        return element->number;
    }

    std::optional<int32_t> narrow (size_t index) const
    {
        const auto value = wide (index);
        // Out-of-range numbers are refused, not cut: 2^32 cut to 32 bits would be 0 and pass for a
        // state message.
        if (! value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t> (*value);
    }

    template <typename Pointer>
    std::optional<Pointer*> pointer (size_t index) const
    {
        // The number 0 gives a present but null pointer, so a caller that cares about null must
        // test for it separately.
        const auto value = wide (index);
        if (! value)
            return std::nullopt;
        return reinterpret_cast<Pointer*> (static_cast<intptr_t> (*value));
    }

private:
    const runtime::NativeValue& message;
};

void handleStateMessage (const PortMessage& message)
{
    const auto device = message.pointer<void> (2);
    const auto state = message.narrow (3);
    // Element 1 must name the function this kind of message is meant for; otherwise the message is
    // ignored. The test of device asks whether the element was readable, not whether the pointer
    // is null.
    if (message.hasElements (4) && message.wide (1) == numberOf (&DeviceManager::onDataReceived4) && device && state)
        DeviceManager::onDataReceived4 (*device, *state);
}

void handleDataMessage (const PortMessage& message)
{
    const auto device = message.pointer<void> (2);
    const auto address = message.narrow (3);
    const auto data = message.pointer<const uint8_t> (4);
    const auto length = message.narrow (5);
    const auto tag = message.narrow (6);
    // A negative length must be stopped here, because the unsigned conversion below would turn -1
    // into 4294967295. A null data pointer is accepted only with length 0.
    if (! message.hasElements (7) || message.wide (1) != numberOf (&DeviceManager::onDataReceived3)
        || ! (device && address && data && length && tag) || *length < 0 || (*data == nullptr && *length > 0))
        return;

    const auto byteCount = static_cast<uint32_t> (*length);
    // The address was read as a signed number; the cast restores its bit pattern, so -2147483648
    // becomes 0x80000000.
    DeviceManager::onDataReceived3 (*device, static_cast<uint32_t> (*address), *data, byteCount, *tag);
}

void handleProgressMessage (const PortMessage& message)
{
    const auto device = message.pointer<void> (2);
    // The handler set by QZDeviceManager takes a, b and c as kind, done and total and ignores d.
    const auto a = message.narrow (3), b = message.narrow (4), c = message.narrow (5), d = message.narrow (6);
    if (message.hasElements (7) && message.wide (1) == numberOf (&DeviceManager::onDataReceivedPrecess)
        && device && a && b && c && d)
        DeviceManager::onDataReceivedPrecess (*device, *a, *b, *c, *d);
}
} // namespace

DeviceManager& DeviceManager::getInstance()
{
    static DeviceManager instance;
    return instance;
}

DeviceManager::DeviceManager()
{
    initUiApiDL();
}

// As long as no value comes back, uiApiGiven stays false and the next operation tries again; after
// one success this does nothing.
void DeviceManager::initUiApiDL()
{
    // The result is not looked at: a library that refuses the interface simply never reports.
    if (! uiApiGiven)
        uiApiGiven = qzLibTools.initUiApiDL (runtime::nativeApi()).has_value();
}

void DeviceManager::scanInDevice (ScanHandler handler)
{
    initUiApiDL();
    // Stored before the library is called, so that a report made during the call already reaches
    // the new handler.
    scanInDeviceCallbackReference = std::move (handler);
    qzLibTools.scanInDevice (deviceNameFilter, &onDataReceived1);
}

void DeviceManager::scanOutDevice (ScanHandler handler)
{
    initUiApiDL();
    // Has its own slot, so starting the output scan leaves the input scan's handler in place.
    scanOutDeviceCallbackReference = std::move (handler);
    qzLibTools.scanOutDevice (deviceNameFilter, &onDataReceived2);
}

void* DeviceManager::connectDevice (int32_t inputIndex, int32_t outputIndex, runtime::NativePort& port,
                                    ReceiveHandler receive, StateHandler state, SentHandler sent)
{
    initUiApiDL();
    // The three slots are overwritten before it is known whether the open succeeds, and a device
    // opened earlier would lose its handlers. Callers must therefore hold one device at a time, as
    // QZDeviceManager does.
    reviceCallback = std::move (receive);
    stateCallback = std::move (state);
    sendCallback = std::move (sent);

    auto* device = qzLibTools.connectDevice (inputIndex, outputIndex, chunkedProtocolName, addressOf (&onDataReceived3),
                                             addressOf (&onDataReceived4), addressOf (&onDataReceived5));
    // The port listens before the library learns its number, so that a report sent right after
    // registration has a receiver. After a failed open the port is left untouched.
    if (device != nullptr)
    {
        port.listen (&DeviceManager::handleNativeMessage);
        registerSendPort (device, port.nativePort());
    }
    return device;
}

void DeviceManager::registerSendPort (void* device, int64_t port)
{
    initUiApiDL();
    qzLibTools.registerSendPort (device, port);
}

bool DeviceManager::checkDeviceConnecting (void* device)
{
    initUiApiDL();
    return qzLibTools.checkDeviceConnecting (device);
}

void DeviceManager::setDeviceProcess (void* device, ProgressHandler handler)
{
    initUiApiDL();
    // Set before the library gets the callback, for the same reason as in the scans.
    processCallback = std::move (handler);
    qzLibTools.setMidiProcess (device, addressOf (&onDataReceivedPrecess));
}

int32_t DeviceManager::sendMidiMessage (void* device, uint32_t address, const uint8_t* data, int32_t length, int32_t kind)
{
    initUiApiDL();
    // The cast keeps all 32 bits: an address with element index 128 or more becomes negative, and
    // handleDataMessage undoes this for incoming ones.
    return qzLibTools.sendMidiMessage (device, static_cast<int32_t> (address), data, length, kind);
}

int32_t DeviceManager::sendMidiDragMessage (void* device, uint32_t address, const uint8_t* data, int32_t length,
                                            int32_t kind, const DragWrite& drag)
{
    initUiApiDL();
    // Passes the drag's number and parameterBytes as well, which the plain send has no place for.
    return qzLibTools.sendMidiDragMessage (device, static_cast<int32_t> (address), data, length, kind,
                                           drag.drag.value, drag.parameterBytes);
}

int32_t DeviceManager::deviceStartUpdateFirmware (void* device, const juce::String& firmwarePath)
{
    initUiApiDL();
    // The raw pointer belongs to firmwarePath and is valid only while that string lives unchanged,
    // which covers this call.
    return qzLibTools.deviceStartUpdate (device, firmwarePath.toRawUTF8());
}

void DeviceManager::setDeviceCompress (void* device)
{
    initUiApiDL();
    qzLibTools.setDeviceCompress (device);
}

void DeviceManager::handleNativeMessage (const runtime::NativeValue& message)
{
    const PortMessage reader (message);
    // A missing, nested or out-of-range first element becomes -1 and is ignored like an unknown
    // kind.
    switch (reader.narrow (0).value_or (-1))
    {
        case 0: handleStateMessage (reader); break;
        case 1: handleDataMessage (reader); break;
        case 2: handleProgressMessage (reader); break;
        default: break;
    }
}

void DeviceManager::onDataReceived1 (const int32_t* indexes, int32_t count)
{
    // The pointer is passed on without copying the indexes; QZDeviceManager's handlers read them
    // before they return.
    forward (scanInDeviceCallbackReference, indexes, count);
}

void DeviceManager::onDataReceived2 (const int32_t* indexes, int32_t count)
{
    forward (scanOutDeviceCallbackReference, indexes, count);
}

void DeviceManager::onDataReceived3 (void* device, uint32_t address, const uint8_t* data, uint32_t length, int32_t tag)
{
    // connectDevice gives the library this function's address, and handleDataMessage expects the
    // same address in element 1.
    forward (reviceCallback, device, address, data, length, tag);
}

void DeviceManager::onDataReceived4 (void* device, int32_t state)
{
    forward (stateCallback, device, state);
}

void DeviceManager::onDataReceived5 (void* device, int32_t id, int32_t a, int32_t b)
{
    // Ends in QZDevice::sendMessageOver, which uses only the identifier. handleNativeMessage has
    // no kind that leads here.
    forward (sendCallback, device, id, a, b);
}

void DeviceManager::onDataReceivedPrecess (void* device, int32_t a, int32_t b, int32_t c, int32_t d)
{
    // The slot is filled by setDeviceProcess, not by connectDevice, so a new connection keeps the
    // earlier progress handler until that call.
    forward (processCallback, device, a, b, c, d);
}
