/*
 * Connects the playback strips to the button states, the preset and the meters. A tap flips the
 * shared button state, sends the result to the preset and updates the strips. Bus messages come
 * back through onPreset and onGlobal, which do nothing while the console is hidden; the first
 * refreshes the strips, the second feeds only their meters.
 */
#include "pages/playback_channel/playback_channel.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "resource/buttonState.h"
#include "runtime/controller_container.h"
#include "style/ui_scale.h"
#include "utils/console_line.h"
#include "widgets/meter_ballistics.h"

namespace
{
constexpr float stripWidth = 232.0f, stripGap = 10.0f;
} // namespace

PlayBackChannel::PlayBackChannel()
    : ConsoleSection ("PlayBackChannel"),
      presetModel (runtime::ControllerContainer::instance().get<QZPresetModel>()),
      globalModel (runtime::ControllerContainer::instance().get<QZGlobalModel>())
{
    for (auto& strip : strips)
    {
        const auto& kind = strip.kind();
        strip.loopback.onTap = [this, &kind] { tapped (kind.loopbackKey, QZAddress::loopbackOn, kind.loopbackElement); };
        strip.mute.onTap = [this, &kind] { tapped (kind.muteKey, QZAddress::muteOn, kind.muteElement); };
        addAndMakeVisible (strip);
    }
    auto& bus = GlobalEventBus::getInstance().event;
    subscriptions.push_back (bus.on<QZPresetMessageEvent> ([this] (const QZPresetMessageEvent& e) { onPreset (e.address); }));
    subscriptions.push_back (bus.on<QZGlobalMessageEvent> ([this] (const QZGlobalMessageEvent& e) { onGlobal (e.address); }));
}

void PlayBackChannel::tapped (const char* key, uint32_t address, int element)
{
    // The state is flipped first and its new value is what gets sent, so a key that was off sends
    // 1.
    const bool on = buttonStateMap.toggle (key);
    presetModel.setPresetData (address, element, on ? 1 : 0);
    update();
}

void PlayBackChannel::update()
{
    for (auto& strip : strips)
        strip.update();
}

void PlayBackChannel::consoleShown()
{
    // Clears the meters whenever the console shows, so they do not start from earlier levels.
    for (auto& strip : strips)
        strip.silenceMeter();
}

void PlayBackChannel::onPreset (uint32_t address)
{
    // Mute and loopback messages share one refresh below; any other address leaves before it.
    if (! isConsoleShown())
        return;
    if (address == QZAddress::muteOn)
        consoleLine (juce::String::fromUTF8 ("MUTE开关"));
    else if (address == QZAddress::loopbackOn)
        consoleLine (juce::String::fromUTF8 ("LOOPBACK开关"));
    else
        return;
    update();
}

void PlayBackChannel::onGlobal (uint32_t address)
{
    if (address != QZAddress::meters || ! isConsoleShown())
        return;
    for (auto& strip : strips)
    {
        // The right channel is read from the entry after the left one, so meterLeft + 1 must also
        // be a valid index.
        const auto left = static_cast<size_t> (strip.kind().meterLeft);
        strip.setMeterValues (meter::fromDecibels (globalModel.meters[left]), meter::fromDecibels (globalModel.meters[left + 1]));
    }
}

void PlayBackChannel::resized()
{
    const auto s = static_cast<float> (uiScale);
    auto area = getLocalBounds().toFloat();
    strips[0].setBounds (area.withWidth (stripWidth * s).toNearestInt());
    // Trimming moves the left edge before the width is set. At scale 1 the first strip covers 0 to
    // 232 and the second 242 to 474.
    strips[1].setBounds (area.withTrimmedLeft ((stripWidth + stripGap) * s).withWidth (stripWidth * s).toNearestInt());
}
