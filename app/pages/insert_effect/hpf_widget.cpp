/*
 * Shows and sets the high-pass corner of whichever input channel the panel displays. Taps and
 * preset blocks both write the lamp switches in buttonStateMap, and update copies these to the
 * rows, so the rows hold no state of their own to keep in step. channel() picks the switch keys
 * for each call.
 */
#include "pages/insert_effect/hpf_widget.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "utils/screen_globals.h"
#include "model/QZModelPreset.h"
#include "resource/buttonState.h"
#include "style/size.h"

namespace
{
// Design units: the space before the box, the box, the space above the lamps, a lamp row's height,
// and the cover's left edge.
constexpr float boxLeft = 200, boxWidth = 450, boxHeight = 280, lampsTop = 80, rowHeight = 52, coverLeft = 80;
} // namespace

HpfWidget::HpfWidget (QZPresetModel& p) : preset (p)
{
    // Taps on the empty part of this widget pass to what lies behind it, while the lamp rows still
    // receive theirs.
    setInterceptsMouseClicks (false, true);
    row75.tapTarget().setComponentID ("hpf.75");
    row100.tapTarget().setComponentID ("hpf.100");
    row75.onTap = [this] { choose (false); };
    row100.onTap = [this] { choose (true); };
    addAndMakeVisible (row75);
    addAndMakeVisible (row100);
    addChildComponent (covering);

    presetEvents = GlobalEventBus::getInstance().event.on<QZPresetMessageEvent> ([this] (const QZPresetMessageEvent& e) {
        const auto& corners = preset.presetData.hpfFreq;
        // Both elements are read below, so a shorter list leaves the lamps as they were. With
        // corners {0, 1}, channel 0 lights 75 Hz and channel 1 lights 100 Hz.
        if (e.address != QZAddress::presetBlock || ! isConsoleShown() || corners.size() < 2)
            return;
        buttonStateMap.set (SwitchKey::hpf75sw1, corners[0] == 0);
        buttonStateMap.set (SwitchKey::hpf100sw1, corners[0] != 0);
        buttonStateMap.set (SwitchKey::hpf75sw2, corners[1] == 0);
        buttonStateMap.set (SwitchKey::hpf100sw2, corners[1] != 0);
        update();
    });
}

const HpfWidget::Channel& HpfWidget::channel()
{
    static const Channel mic { SwitchKey::hpf75sw1, SwitchKey::hpf100sw1, SwitchKey::hpf1, 0 };
    static const Channel line { SwitchKey::hpf75sw2, SwitchKey::hpf100sw2, SwitchKey::hpf2, 1 };
    // Read at every call, so one widget serves both pages; the element matches the channel's index
    // in hpfFreq.
    return isMicPage ? mic : line;
}

void HpfWidget::choose (bool hundred)
{
    const auto& c = channel();
    buttonStateMap.set (c.key75, ! hundred);
    buttonStateMap.set (c.key100, hundred);
    preset.setPresetData (QZAddress::hpfFreq, c.element, hundred ? 1 : 0);
    update();
}

void HpfWidget::update()
{
    const auto& c = channel();
    row75.setOn (buttonStateMap[c.key75]);
    row100.setOn (buttonStateMap[c.key100]);
    covering.setCovering (! buttonStateMap[c.coverKey]);
}

void HpfWidget::resized()
{
    const auto s = StSize::scaled (1.0);
    const auto box = juce::Rectangle<float> (boxLeft * s, 0, boxWidth * s, boxHeight * s);
    // Each removeFromTop shortens what is left, so the rows span 80 to 132 and 132 to 184 design
    // units.
    auto rows = box.withTrimmedTop (lampsTop * s);
    row75.setBounds (rows.removeFromTop (rowHeight * s).toNearestInt());
    row100.setBounds (rows.removeFromTop (rowHeight * s).toNearestInt());
    covering.setBounds (juce::Rectangle<float> (coverLeft * s, 0, boxWidth * s, boxHeight * s).toNearestInt());
}
