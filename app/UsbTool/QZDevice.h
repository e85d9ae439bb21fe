#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <juce_core/juce_core.h>

#include "UsbTool/QZMIDIMessage.h"
#include "UsbTool/QZMapDataEle.h"
#include "UsbTool/drag_write.h"
#include "runtime/native_port.h"

// The application's object for the one connected mixer: sends requests and writes through the
// device library, turns the messages the library reports into QZMessageNoticeEvent, switches the
// library's payload compression and starts firmware updates. Created and held by
// QZDeviceManager; reach it through QZDeviceManager::getCurrentDevice() and do not keep it: once
// the device is lost it is disposed (null handle, port closed) and every send gives -1.
//
// UI (message) thread only.
class QZDevice
{
public:
    static constexpr size_t pendingLimit = 256;

    QZDevice() = default;
    QZDevice (const QZDevice&) = delete;
    QZDevice& operator= (const QZDevice&) = delete;

    // A request (kind 17). Without a payload it sends the default request payload, which
    // encodes to no bytes.
    QZMIDIMessage requestMessage (uint32_t address, const QZPayload& payload = defaultRequestPayload());
    // A write (kind 18); for a write of a drag see sendMIDIMessage.
    QZMIDIMessage sendMessage (uint32_t address, const QZPayload& payload, const DragWrite& drag = {});
    // Encodes the payload, hands address, bytes and kind to the library and appends the record
    // (with the library's identifier, -1 when it refused) to pendingMessages. A repeated message
    // to address 1 with the same kind replaces its predecessor in the list. The library reports no
    // completion, so the list keeps only the last pendingLimit records (the oldest go first). A
    // write of a drag (drag.drag set) takes, in the library's send queue, the place of a write of
    // the same drag and parameter that has not started yet (the library's sendMidiDragMessage).
    QZMIDIMessage sendMIDIMessage (uint32_t address, const QZPayload& payload, int32_t kind, const DragWrite& drag = {});

    bool isNeedRemovePrev (uint32_t address, int32_t kind) const;
    // Removes the first pending record with this identifier, if any.
    void sendMessageOver (int32_t id);
    // Copies `length` bytes at `data` and fires QZMessageNoticeEvent with them.
    void receiveMessage (uint32_t address, const uint8_t* data, uint32_t length);
    // The library's state report: only a console line.
    void deviceStateChange();
    // Forgets the handle and closes the port: reports still queued for this device are dropped.
    void dispose();

    // Switches the library's compression of this device's payloads off.
    void setDeviceCompress();
    // 0 when the library started the update, -2 when the file does not exist (or is a folder),
    // -1 without a device.
    int32_t startUpdateFirmware (const juce::String& firmwarePath);

    // Whether a file is firmware for this mixer: bytes 12 to 17 of the file are "ZKR-58". Reads
    // at most 18 bytes, of a regular file only; a shorter, unreadable or missing file, or a
    // folder, is not. Needs no device.
    static bool isDeviceFirmware (const juce::File& file);
    // The same test on bytes already read; false for fewer than 18.
    static bool isDeviceFirmware (std::span<const uint8_t> bytes);

    static QZPayload defaultRequestPayload();

    void* getHandle() const noexcept { return handle; }
    runtime::NativePort& getPort() noexcept { return port; }
    const std::vector<QZMIDIMessage>& getPendingMessages() const noexcept { return pendingMessages; }

private:
    friend class QZDeviceManager;

    void* handle = nullptr;
    runtime::NativePort port;
    std::vector<QZMIDIMessage> pendingMessages;
};
