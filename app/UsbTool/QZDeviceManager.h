#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <juce_events/juce_events.h>

#include "UsbTool/QZDevice.h"

// Finds the mixer, connects to it and notices when it is gone. While no device is held it scans
// for the mixer's MIDI ports once per period and connects to the last matching input and output;
// while one is held it checks once per period that its ports are still there and drops it when
// they are not. Reports through GlobalEventBus: QZDeviceStateChangeEvent connecting right after
// a device was opened, notConnected whenever one is dropped.
//
// A singleton created at its first use (which starts the scan timer) and deleted at JUCE's
// shutdown. UI (message) thread only.
class QZDeviceManager : private juce::DeletedAtShutdown
{
public:
    static QZDeviceManager& getInstance();

    // (Re)starts the periodic scan and check; each call restarts the period.
    void startScanTimer (std::chrono::milliseconds period = std::chrono::seconds (1));
    // One scan for the mixer's ports, connecting when both are found.
    void scanDeviceWithName();
    // Opens the device on the two port indexes when none is held; none otherwise or when the
    // library cannot open it.
    std::shared_ptr<QZDevice> connectDevice (int32_t inputIndex, int32_t outputIndex);
    // False when the device is not held or its ports are gone.
    bool checkDeviceConnecting (const std::shared_ptr<QZDevice>& device);
    // Disposes and forgets the device when it is held; fires notConnected in every case.
    void disConnectDevice (const std::shared_ptr<QZDevice>& device);
    // The held device, or none.
    std::shared_ptr<QZDevice> getCurrentDevice() const;

private:
    QZDeviceManager();
    ~QZDeviceManager() override;

    class ScanTimer;

    void tick();

    static inline QZDeviceManager* _instance = nullptr;

    std::vector<std::shared_ptr<QZDevice>> devices;
    std::unique_ptr<ScanTimer> scanTimer;
    int32_t inputIndex = -1;
    int32_t outputIndex = -1;
};
