#pragma once

#include "UsbTool/QZMIDIMessage.h"
#include "pages/connect/console/console_section.h"
#include "resource/buttonState.h"
#include "runtime/event_bus.h"
#include "widgets/image_switch.h"

#include <array>

class QZGlobalModel;

// The bar at the bottom of the console with the mixer's device-wide switches EFX, MONITOR and
// ON AIR: three lamps with one pair of images, told apart by their texts (not translated). A tap
// flips the key and sends 1 or 0 through the global model; the switches' notices set their keys.
//
// IDs: "status.efx", "status.monitor", "status.onair". Needs QZGlobalModel in the state
// container. Message thread only: the bus handler runs there and does nothing while the console
// is hidden.
class StatusBar : public ConsoleSection
{
public:
    // One lamp: its key, its global address and its text.
    struct Lamp
    {
        const char* key;
        uint32_t address;
        const char* text;
        const char* id;
    };
    static constexpr std::array<Lamp, 3> lampTable { { { SwitchKey::efx, QZAddress::effects, "EFX", "status.efx" },
                                                       { SwitchKey::monitor, QZAddress::monitoring, "MONITOR", "status.monitor" },
                                                       { SwitchKey::onair, QZAddress::onAir, "ON AIR", "status.onair" } } };

    StatusBar();

    void update() override;

    ImageSwitch& lamp (size_t i) { return lamps[i]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void tapped (const Lamp& lamp);
    void onGlobal (uint32_t address);

    QZGlobalModel& globalModel;
    std::array<ImageSwitch, 3> lamps;
    runtime::EventBus::Subscription subscription;
};
