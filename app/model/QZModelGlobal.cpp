/*
 * Keeps a copy of the device-wide switches and meter levels and passes changes on in both
 * directions. Notices arrive through the event bus, handleNotice() stores their values, and a
 * QZGlobalMessageEvent then tells listeners which address came in. Writes from the interface go
 * through setGlobalData(), which updates the copy and sends to the current device. buttonStateMap
 * follows the copy only when buttonInit() runs.
 */
#include "model/QZModelGlobal.h"

#include <juce_core/juce_core.h>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZDeviceManager.h"
#include "UsbTool/QZMIDIMessage.h"
#include "model/QZBaseDefine.h"
#include "resource/buttonState.h"
#include "utils/console_line.h"

namespace
{
// Bytes 1 to 6 of the block are read, so it needs at least seven; byte 0 is not used.
constexpr size_t globalBlockMinimum = 7;
constexpr size_t meterBytes = QZGlobalModel::meterCount * 4;

// Maps an address to its field inside `global`, or gives null when the address is not a switch.
// Incoming notices and setGlobalData() share this mapping.
std::optional<int64_t>* switchField (GlobalDataStruct& global, uint32_t address)
{
    switch (address)
    {
        case QZAddress::phantomPower: return &global.phantomPower;
        case QZAddress::effects:      return &global.efx;
        case QZAddress::reverb:       return &global.reverb;
        case QZAddress::monitoring:   return &global.monitor;
        case QZAddress::onAir:        return &global.onair;
        case QZAddress::masterMute:   return &global.mute;
        default:                      return nullptr;
    }
}

// "[1, 0]"
juce::String byteList (std::span<const uint8_t> data)
{
    juce::StringArray items;

    for (auto byte : data)
        items.add (juce::String (byte));

    return "[" + items.joinIntoString (", ") + "]";
}
} // namespace

void QZGlobalModel::onInit()
{
    noticeSubscription = GlobalEventBus::getInstance().event.on<QZMessageNoticeEvent> (
        [this] (const QZMessageNoticeEvent& notice) { handleNotice (notice.address, notice.data); });
}

void QZGlobalModel::onClose()
{
    noticeSubscription.reset();
}

void QZGlobalModel::handleNotice (uint32_t address, std::span<const uint8_t> data)
{
    if (address == QZAddress::globalBlock)
    {
        if (data.size() >= globalBlockMinimum)
        {
            globalData.phantomPower = data[1];
            globalData.efx = data[2];
            globalData.reverb = data[3];
            globalData.monitor = data[4];
            globalData.onair = data[5];
            globalData.mute = data[6];
            // Only a whole block refreshes the buttons here; a notice for a single switch changes
            // globalData alone.
            buttonInit();
        }
    }
    else if (address == QZAddress::meters)
    {
        if (data.size() >= meterBytes)
        {
            const auto levels = QZBaseDefine::coverCharListToFloatList (data, static_cast<int> (meterCount));
            // The decoder returns meterCount values, exactly the size of the array, so the copy
            // fills it without overrunning.
            std::copy (levels.begin(), levels.end(), meters.begin());
        }
    }
    else if (auto* field = switchField (globalData, address))
    {
        if (address == QZAddress::monitoring)
            consoleLine ("monitordate: " + byteList (data));
        else if (address == QZAddress::onAir)
            consoleLine ("onairdate: " + byteList (data));

        // Only the first byte counts, and an empty notice keeps the last known value.
        if (! data.empty())
            *field = data[0];
    }

    // Fired after the values are stored, so listeners read the new state. It is also fired when
    // the data was too short or the address is unknown.
    GlobalEventBus::getInstance().event.fire (QZGlobalMessageEvent { address });
}

void QZGlobalModel::buttonInit()
{
    // An empty optional does not equal 1, so a switch not yet reported shows as off, as does any
    // value other than 1.
    const auto on = [] (const std::optional<int64_t>& field) { return field == 1; };
    buttonStateMap.set (SwitchKey::reverb, on (globalData.reverb));
    buttonStateMap.set (SwitchKey::mute, on (globalData.mute));
    buttonStateMap.set (SwitchKey::phantom48v, on (globalData.phantomPower));
    buttonStateMap.set (SwitchKey::efx, on (globalData.efx));
    buttonStateMap.set (SwitchKey::monitor, on (globalData.monitor));
    buttonStateMap.set (SwitchKey::onair, on (globalData.onair));
}

void QZGlobalModel::setGlobalData (uint32_t address, int64_t value)
{
    // The copy is updated even without a device. An address that has no field is still sent below.
    if (auto* field = switchField (globalData, address))
        *field = value;

    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        device->sendMessage (address, { { "value", QZMapDataEle (4, QZFieldType::integer, value) } });
}

void QZGlobalModel::reqGlobalData()
{
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        device->requestMessage (QZAddress::globalBlock, {});
}

void QZGlobalModel::appJumpFirmware()
{
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        device->sendMessage (QZAddress::jumpToFirmwareUpdater, {});
}
