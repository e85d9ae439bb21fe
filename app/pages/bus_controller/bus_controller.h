#pragma once

#include "pages/connect/console/console_section.h"
#include "runtime/event_bus.h"
#include "widgets/image_switch.h"
#include "widgets/lr_gradient_progress_bar.h"

#include <vector>

class QZPresetModel;
class QZGlobalModel;

// The master section at the right edge of the console: the logos, the master meter (levels 8 and
// 9 of every meters notice, greyed while "mute" is on), the recording source pair DSP REC / DSP
// MON, the master MUTE and MONO. The switches' artwork is the Chinese set while the interface
// font is SourceHanSansCN.
//
// Taps flip their keys first and send without waiting for the mixer: DSP REC sends the mode
// !"dsprec" and DSP MON the mode "dspmon" (1 = REC) to 0xf0010, and both then set "dsprec" to
// (mode == 1) and "dspmon" to its opposite, so the pair never sticks in equal states; MUTE sends
// 0x70011; MONO sends 0x110010 and then both input pans (centre when on, -50 and +50 when off).
//
// IDs: "master.meter", "master.dsprec", "master.dspmon", "master.mute", "master.mono". Needs
// QZPresetModel and QZGlobalModel in the state container. Message thread only: the bus handlers
// run there and do nothing while the console is hidden.
class BusController : public ConsoleSection
{
public:
    BusController();

    void update() override;
    void consoleShown() override;

    ImageSwitch dspRec, dspMon, mute, mono;
    LRGradientProgress meter;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void tapDsp (bool recButton);
    void tapMute();
    void tapMono();
    void onPreset (uint32_t address);
    void onGlobal (uint32_t address);
    void updateSwitches();

    QZPresetModel& presetModel;
    QZGlobalModel& globalModel;
    std::vector<runtime::EventBus::Subscription> subscriptions;
};
