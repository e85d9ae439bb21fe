/*
 * Turns payloads into device messages and received bytes into bus events. A send encodes the
 * payload through QZMessageManager, cuts each value to a byte, passes the result with the handle
 * to DeviceManager and records the returned identifier in pendingMessages. Once dispose has
 * cleared the handle, later sends still take this path, with a null handle. The firmware test
 * stands apart: it uses no device state, only a file's leading bytes.
 */
#include "UsbTool/QZDevice.h"

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMessageManager.h"
#include "UsbTool/device_manager.h"
#include "utils/console_line.h"

namespace
{
constexpr std::array<uint8_t, 6> firmwareMarker { 'Z', 'K', 'R', '-', '5', '8' };
constexpr size_t firmwareMarkerOffset = 12;
constexpr size_t firmwareHeadSize = firmwareMarkerOffset + firmwareMarker.size();

// "2026-12-19 00:41:07.204-上位机发送的请求命令地址：10013"
juce::String sentAddressLine (uint32_t address)
{
    const auto now = juce::Time::getCurrentTime();
    return now.formatted ("%Y-%m-%d %H:%M:%S.") + juce::String (now.getMilliseconds()).paddedLeft ('0', 3)
         + juce::String::fromUTF8 ("-上位机发送的请求命令地址：")
         + juce::String::toHexString (static_cast<juce::int64> (address));
}

// Reads the first bytes of a regular file without blocking on anything else (a pipe, a device).
std::vector<uint8_t> readHead (const juce::File& file, size_t maxBytes)
{
    std::vector<uint8_t> head;
    // The file's type is unknown until it is open, so the open itself must not wait: without
    // O_NONBLOCK a pipe with no writer would hold up the thread here.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return head;

    struct stat status {};
    // Testing the open descriptor rather than the path ties the check to the very file that is
    // read below.
    if (::fstat (fd, &status) == 0 && S_ISREG (status.st_mode))
    {
        head.resize (maxBytes);
        size_t filled = 0;
        // One read may give fewer bytes than asked for, so reading goes on until the buffer is
        // full, the file ends or an error comes.
        while (filled < maxBytes)
        {
            const auto got = ::read (fd, head.data() + filled, maxBytes - filled);
            if (got <= 0)
                break;
            filled += static_cast<size_t> (got);
        }
        // Drops the unfilled zeros: a 10-byte file gives 10 bytes and so fails the size test in
        // isDeviceFirmware.
        head.resize (filled);
    }
    ::close (fd);
    return head;
}
} // namespace

QZPayload QZDevice::defaultRequestPayload()
{
    return { { "data", QZMapDataEle (0, QZFieldType::charArray, std::vector<QZNumber>()) } };
}

QZMIDIMessage QZDevice::requestMessage (uint32_t address, const QZPayload& payload)
{
    return sendMIDIMessage (address, payload, MessageKind::request);
}

QZMIDIMessage QZDevice::sendMessage (uint32_t address, const QZPayload& payload, const DragWrite& drag)
{
    return sendMIDIMessage (address, payload, MessageKind::write, drag);
}

QZMIDIMessage QZDevice::sendMIDIMessage (uint32_t address, const QZPayload& payload, int32_t kind, const DragWrite& drag)
{
    if (isNeedRemovePrev (address, kind))
        pendingMessages.pop_back();

    const auto list = QZMessageManager::makeDataList (payload);
    QZMIDIMessage message { address, kind, 0 };

    std::vector<uint8_t> bytes (list.size());
    // Keeps the low 8 bits: 300 becomes 44 and -1 becomes 255.
    std::transform (list.begin(), list.end(), bytes.begin(), [] (int64_t value) { return static_cast<uint8_t> (value & 0xff); });

    consoleLine (sentAddressLine (address));
    const auto count = static_cast<int32_t> (bytes.size());
    auto& library = DeviceManager::getInstance();
    message.id = drag.drag ? library.sendMidiDragMessage (handle, address, bytes.data(), count, kind, drag)
                           : library.sendMidiMessage (handle, address, bytes.data(), count, kind);
    pendingMessages.push_back (message);
    // Each call adds one record, so removing one is enough to hold the limit: the 257th pushes out
    // the first.
    if (pendingMessages.size() > pendingLimit)
        pendingMessages.erase (pendingMessages.begin());
    return message;
}

bool QZDevice::isNeedRemovePrev (uint32_t address, int32_t kind) const
{
    // The empty test comes first because back() needs an element. Only the last record counts:
    // with one kind, sends to 1, 0x10 and 1 leave three records, while two sends to 1 in a row
    // leave one.
    return ! pendingMessages.empty() && pendingMessages.back().address == address && pendingMessages.back().kind == kind
        && address == 1;
}

void QZDevice::sendMessageOver (int32_t id)
{
    const auto found = std::find_if (pendingMessages.begin(), pendingMessages.end(),
                                     [id] (const QZMIDIMessage& message) { return message.id == id; });
    if (found != pendingMessages.end())
        pendingMessages.erase (found);
}

void QZDevice::receiveMessage (uint32_t address, const uint8_t* data, uint32_t length)
{
    GlobalEventBus::getInstance().event.fire (QZMessageNoticeEvent { address, std::vector<uint8_t> (data, data + length) });
}

void QZDevice::deviceStateChange()
{
    consoleLine ("deviceStateChange");
}

void QZDevice::dispose()
{
    consoleLine ("QZDevice disposed");
    handle = nullptr;
    port.close();
}

void QZDevice::setDeviceCompress()
{
    DeviceManager::getInstance().setDeviceCompress (handle);
}

int32_t QZDevice::startUpdateFirmware (const juce::String& firmwarePath)
{
    return DeviceManager::getInstance().deviceStartUpdateFirmware (handle, firmwarePath);
}

bool QZDevice::isDeviceFirmware (std::span<const uint8_t> bytes)
{
    // The size test must come first: it keeps the comparison from reading past the end of a short
    // span.
    return bytes.size() >= firmwareHeadSize
        && std::equal (firmwareMarker.begin(), firmwareMarker.end(), bytes.begin() + firmwareMarkerOffset);
}

bool QZDevice::isDeviceFirmware (const juce::File& file)
{
    return isDeviceFirmware (readHead (file, firmwareHeadSize));
}
