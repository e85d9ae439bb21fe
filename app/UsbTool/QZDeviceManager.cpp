/*
 * Keeps one mixer connected, driven by a timer that calls tick once per period. With no device
 * held, tick scans: the two scan handlers fill inputIndex and outputIndex, and once both are known
 * connectDevice opens the device, stores it and announces it. With a device held, tick checks it
 * instead, and a failed check leads to disConnectDevice, so that the following tick scans again.
 * Whether devices is empty decides between the two paths, and connectDevice refuses to add a
 * second entry.
 */
#include "UsbTool/QZDeviceManager.h"

#include <algorithm>

#include "EventBus/global_event_bus.h"
#include "UsbTool/device_manager.h"
#include "utils/console_line.h"

namespace
{
void fireStatus (ConnectionStatus status)
{
    GlobalEventBus::getInstance().event.fire (QZDeviceStateChangeEvent { status });
}
} // namespace

// Message thread: one scan or check per period.
class QZDeviceManager::ScanTimer : public juce::Timer
{
public:
    // A reference is enough, because the manager owns the timer and destroys it first in its own
    // destructor.
    explicit ScanTimer (QZDeviceManager& owner) : manager (owner) {}
    void timerCallback() override { manager.tick(); }

private:
    QZDeviceManager& manager;
};

QZDeviceManager& QZDeviceManager::getInstance()
{
    // A plain pointer, since JUCE deletes the object at shutdown; the destructor resets it to
    // null.
    if (_instance == nullptr)
        _instance = new QZDeviceManager();
    return *_instance;
}

QZDeviceManager::QZDeviceManager()
{
    startScanTimer();
}

QZDeviceManager::~QZDeviceManager()
{
    scanTimer = nullptr;
    _instance = nullptr;
}

void QZDeviceManager::startScanTimer (std::chrono::milliseconds period)
{
    // Replacing the previous timer destroys it, which also stops it, so two timers do not tick
    // side by side.
    scanTimer = std::make_unique<ScanTimer> (*this);
    scanTimer->startTimer (static_cast<int> (period.count()));
}

void QZDeviceManager::tick()
{
    if (! devices.empty())
    {
        // A copy, because disConnectDevice erases the vector's element and a reference to it would
        // dangle.
        const auto device = devices.front();
        if (! checkDeviceConnecting (device))
            disConnectDevice (device);
        return;
    }
    scanDeviceWithName();
}

void QZDeviceManager::scanDeviceWithName()
{
    // Cleared for each scan, so that an index from an earlier scan is not paired with one from
    // this scan.
    inputIndex = -1;
    outputIndex = -1;
    auto& library = DeviceManager::getInstance();

    library.scanInDevice ([this] (const int32_t* indexes, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
        {
            // The last index wins: after 2 and 5, inputIndex is 5.
            inputIndex = indexes[i];
            consoleLine ("scanInDevice---" + juce::String (inputIndex));
        }
        // For a library that reports the outputs first.
        if (inputIndex != -1 && outputIndex != -1)
            juce::Timer::callAfterDelay (1000, [in = inputIndex, out = outputIndex] {
                // Works on copied indexes and asks for the manager anew, since a second has
                // passed; connectDevice does nothing if a device is held by then.
                QZDeviceManager::getInstance().connectDevice (in, out);
            });
    });

    library.scanOutDevice ([this] (const int32_t* indexes, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
        {
            outputIndex = indexes[i];
            consoleLine ("scanOutDevice---" + juce::String (outputIndex));
        }
        // The usual path when inputs are reported first: the input handler still saw outputIndex
        // as -1 and left the connecting to this one.
        if (inputIndex != -1 && outputIndex != -1)
            connectDevice (inputIndex, outputIndex);
    });
}

std::shared_ptr<QZDevice> QZDeviceManager::connectDevice (int32_t input, int32_t output)
{
    if (! devices.empty())
        return nullptr;

    auto device = std::make_shared<QZDevice>();
    // DeviceManager keeps these handlers after the device is dropped. A strong reference in them
    // would keep the device alive; the weak one turns late reports into nothing.
    const std::weak_ptr<QZDevice> weak = device;
    auto& library = DeviceManager::getInstance();

    auto* handle = library.connectDevice (
        input, output, device->port,
        [weak] (void*, uint32_t address, const uint8_t* data, uint32_t length, int32_t) {
            if (const auto target = weak.lock())
                target->receiveMessage (address, data, length);
        },
        [weak] (void*, int32_t) {
            if (const auto target = weak.lock())
                target->deviceStateChange();
        },
        [weak] (void*, int32_t id, int32_t, int32_t) {
            if (const auto target = weak.lock())
                target->sendMessageOver (id);
        });

    if (handle == nullptr)
    {
        device->port.close();
        return nullptr;
    }

    // The handle and the list entry come before the event, so a listener that calls
    // getCurrentDevice finds the device ready to send.
    device->handle = handle;
    devices.push_back (device);
    fireStatus (ConnectionStatus::connecting);
    library.setDeviceProcess (handle, [] (void*, int32_t kind, int32_t done, int32_t total, int32_t) {
        GlobalEventBus::getInstance().event.fire (QZMessageProcessEvent { kind, done, total });
    });
    return device;
}

bool QZDeviceManager::checkDeviceConnecting (const std::shared_ptr<QZDevice>& device)
{
    // Membership is tested first, so the handle of a device already dropped does not reach the
    // library.
    if (std::find (devices.begin(), devices.end(), device) == devices.end())
        return false;
    return DeviceManager::getInstance().checkDeviceConnecting (device->handle);
}

void QZDeviceManager::disConnectDevice (const std::shared_ptr<QZDevice>& device)
{
    // Disposing before erasing matters to anyone who still holds the shared pointer: they are left
    // with a null handle, not a stale one. The event follows the removal, so its listeners get
    // none from getCurrentDevice.
    if (const auto found = std::find (devices.begin(), devices.end(), device); found != devices.end())
    {
        (*found)->dispose();
        devices.erase (found);
    }
    fireStatus (ConnectionStatus::notConnected);
}

std::shared_ptr<QZDevice> QZDeviceManager::getCurrentDevice() const
{
    return devices.empty() ? nullptr : devices.front();
}
