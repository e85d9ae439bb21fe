#pragma once

#include "pages/playback_channel/loopback_slider_widget.h"
#include "resource/buttonState.h"
#include "widgets/image_switch.h"
#include "widgets/qz_gradient_progress_bar.h"

#include <array>

class QZPresetModel;

// What tells the two playback strips apart.
struct PlaybackStripKind
{
    const char* id;          // the component IDs' first part
    const char* name;        // the strip's name (translated when drawn)
    const char* loopbackKey; // buttonStateMap key of LOOPBACK
    int loopbackElement;     // element of 0xe0010
    const char* muteKey;     // buttonStateMap key of MUTE and of the meter's mute overlay
    int muteElement;         // element of 0x90010
    int faderIndex;          // element of faderLevel / 0xb0010
    int meterLeft;           // index of the left level in QZGlobalModel::meters (the right one follows)
};

namespace playback_strip
{
inline constexpr PlaybackStripKind usb { "usb", "USB PLAYBACK", SwitchKey::loopback1, 0, SwitchKey::mute3, 2, 2, 4 };
inline constexpr PlaybackStripKind otg { "otg", "OTG PLAYBACK", SwitchKey::loopback2, 1, SwitchKey::mute4, 3, 3, 6 };
} // namespace playback_strip

// One playback strip: LOOPBACK, the level fader, MUTE and the stereo meter on a section panel,
// with the strip's name under a separator. The owner wires the taps (both strips redraw on a tap)
// and hands it the meter values. IDs: "<id>.loopback", "<id>.mute", "<id>.fader" (its box
// "<id>.fader.value"), "<id>.meter". Message thread only.
class PlaybackStrip : public juce::Component
{
public:
    explicit PlaybackStrip (const PlaybackStripKind& kind);

    const PlaybackStripKind& kind() const noexcept { return what; }

    // Follows buttonStateMap and the model: switches, fader, the meter's mute overlay; repaints
    // only what changed.
    void update();
    // The meter's two values (0 = full scale, 1 = silent), at every meter notice.
    void setMeterValues (double left, double right);
    // The meter back to silent (a new connection).
    void silenceMeter();

    ImageSwitch loopback, mute;
    LoopbackSliderWidget fader;
    QZGradientProgress meter;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    const PlaybackStripKind& what;
};
