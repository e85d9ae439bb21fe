#pragma once

#include "pages/connect/console/console_section.h"
#include "pages/playback_channel/playback_strip.h"
#include "runtime/event_bus.h"

#include <array>

class QZPresetModel;
class QZGlobalModel;

// The two playback strips side by side, 10 design units apart: USB PLAYBACK on the left, OTG
// PLAYBACK on the right. A tap on LOOPBACK or MUTE flips its key, sends 1 or 0 through the preset
// model and redraws both strips; each strip's fader stores and sends its own level. The meters
// take levels 4 to 7 of every meters notice; the strips redraw on the notices of MIC 1's mute
// (0x90010) and of USB loopback (0xe0010) and at every update() of the console.
//
// Needs QZPresetModel and QZGlobalModel in the state container. Message thread only: the bus
// handlers run there and do nothing while the console is hidden.
class PlayBackChannel : public ConsoleSection
{
public:
    PlayBackChannel();

    void update() override;
    void consoleShown() override;

    PlaybackStrip& usb() noexcept { return strips[0]; }
    PlaybackStrip& otg() noexcept { return strips[1]; }

    void resized() override;

private:
    void onPreset (uint32_t address);
    void onGlobal (uint32_t address);
    void tapped (const char* key, uint32_t address, int element);

    QZPresetModel& presetModel;
    QZGlobalModel& globalModel;
    std::array<PlaybackStrip, 2> strips { PlaybackStrip { playback_strip::usb }, PlaybackStrip { playback_strip::otg } };
    std::vector<runtime::EventBus::Subscription> subscriptions;
};
