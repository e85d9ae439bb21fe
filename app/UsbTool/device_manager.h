#pragma once

#include <cstdint>
#include <functional>

#include <juce_core/juce_core.h>

#include "UsbTool/drag_write.h"
#include "UsbTool/lib_tools.h"
#include "runtime/native_port.h"

// The application's side of the device library's C interface: the one owner of the binding,
// the native callbacks that the library is given, the handlers that those callbacks forward
// to, and the decoder of what the library posts to a device's message port.
//
// The library never calls the application's callbacks itself (apart from the scan callbacks,
// which it calls from inside its scan exports): it posts their addresses, and the message
// thread runs them when it takes the list from the port.
//
// UI (message) thread only.
class DeviceManager
{
public:
    using ScanHandler = std::function<void (const int32_t* indexes, int32_t count)>;
    using ReceiveHandler = std::function<void (void* device, uint32_t address, const uint8_t* data,
                                               uint32_t length, int32_t tag)>;
    using StateHandler = std::function<void (void* device, int32_t state)>;
    using SentHandler = std::function<void (void* device, int32_t id, int32_t a, int32_t b)>;
    using ProgressHandler = std::function<void (void* device, int32_t a, int32_t b, int32_t c, int32_t d)>;

    // Created at its first use; gives the library our native-port interface once.
    static DeviceManager& getInstance();

    // Runs `handler` with the indexes of the mixer's MIDI inputs (outputs), before returning,
    // and not at all when none matches.
    void scanInDevice (ScanHandler handler);
    void scanOutDevice (ScanHandler handler);

    // Opens the device on the two port indexes with the chunked protocol. For a device it got,
    // registers `port` with the library and decodes the port's messages. Null when the library
    // could not open it (then nothing is registered).
    void* connectDevice (int32_t inputIndex, int32_t outputIndex, runtime::NativePort& port,
                         ReceiveHandler receive, StateHandler state, SentHandler sent);
    void registerSendPort (void* device, int64_t port);
    bool checkDeviceConnecting (void* device);
    void setDeviceProcess (void* device, ProgressHandler handler);
    // The identifier of the queued message (-1 for a failure).
    int32_t sendMidiMessage (void* device, uint32_t address, const uint8_t* data, int32_t length, int32_t kind);
    // The same for a write of a drag, which may take the place of a still waiting write of the
    // same drag and parameter.
    int32_t sendMidiDragMessage (void* device, uint32_t address, const uint8_t* data, int32_t length, int32_t kind,
                                 const DragWrite& drag);
    // 0 started, -1 no device, -2 no such file (or a folder).
    int32_t deviceStartUpdateFirmware (void* device, const juce::String& firmwarePath);
    // Switches the library's compression of this device's payloads off.
    void setDeviceCompress (void* device);

    // Decodes one list from a device's message port and runs the handler it names. Kind 0 is a
    // state report, 1 a received message, 2 a transfer report. A list that is too short, an
    // element that is not an integer of its width, a negative length, a null payload with a length above 0, or a
    // callback address that is not ours for that kind does nothing.
    static void handleNativeMessage (const runtime::NativeValue& message);

    // The native callbacks, whose addresses the library is given. Each forwards its arguments
    // unchanged to the handler stored by the last scan, connect or progress installation.
    static void onDataReceived1 (const int32_t* indexes, int32_t count);
    static void onDataReceived2 (const int32_t* indexes, int32_t count);
    static void onDataReceived3 (void* device, uint32_t address, const uint8_t* data, uint32_t length, int32_t tag);
    static void onDataReceived4 (void* device, int32_t state);
    static void onDataReceived5 (void* device, int32_t id, int32_t a, int32_t b);
    static void onDataReceivedPrecess (void* device, int32_t a, int32_t b, int32_t c, int32_t d);

private:
    DeviceManager();
    // Hands the library our native-port interface, once the process offers InitUiApiDL.
    void initUiApiDL();

    static inline ScanHandler scanInDeviceCallbackReference;
    static inline ScanHandler scanOutDeviceCallbackReference;
    static inline ReceiveHandler reviceCallback;
    static inline StateHandler stateCallback;
    static inline SentHandler sendCallback;
    static inline ProgressHandler processCallback;

    QZLibTools qzLibTools;
    bool uiApiGiven = false;
};
