/*
 * Places the two strips and turns block notices from the bus into redraws of both. A whole block
 * redraws at once, while the block marker arms blockRedraw, whose callback redraws later. Both
 * handlers return early while the console is hidden, and consoleShown() drops a waiting redraw
 * before it passes the call on to the strips.
 */
#include "pages/input_channel/input_channel.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelPreset.h"
#include "style/ui_scale.h"
#include "utils/console_line.h"

namespace
{
constexpr float stripGap = 11.0f;

// The debug line of a preset notice: the name of its parameter, or nothing.
const char* parameterName (uint32_t address)
{
    switch (address)
    {
        case QZAddress::inverseOn: return "INVERSE开关";
        case QZAddress::hpfOn: return "HPF开关";
        case QZAddress::hpfFreq: return "LOWCUT调节";
        case QZAddress::moduleFlags: return "FXMODULEEN开关";
        case QZAddress::moduleFxId: return "请求算法";
        case QZAddress::muteOn: return "MUTE开关";
        case QZAddress::faderLevel: return "VOLPOT音量推子";
        case QZAddress::pan: return "PHASE调节";
        case QZAddress::sendLevel: return "SEND调节";
        // Addresses without a name here, such as SOLO and the block notices, give no parameter
        // line in onPreset().
        default: return nullptr;
    }
}
} // namespace

InputChannel::InputChannel() : ConsoleSection ("InputChannel")
{
    // Clicks on the section's own area pass through it; the strips still receive theirs.
    setInterceptsMouseClicks (false, true);
    addAndMakeVisible (mic);
    addAndMakeVisible (line);
    auto& bus = GlobalEventBus::getInstance().event;
    subscriptions.push_back (bus.on<QZPresetMessageEvent> ([this] (const auto& e) { onPreset (e); }));
    subscriptions.push_back (bus.on<QZGlobalMessageEvent> ([this] (const auto& e) { onGlobal (e); }));
}

void InputChannel::update()
{
    mic.update();
    line.update();
}

void InputChannel::consoleShown()
{
    blockRedraw.cancel();
    mic.consoleShown();
    line.consoleShown();
}

void InputChannel::onPreset (const QZPresetMessageEvent& event)
{
    if (! isConsoleShown())
        return;
    if (const auto* name = parameterName (event.address))
        consoleLine (juce::String::fromUTF8 (name));
    if (event.address == QZAddress::presetBlock)
    {
        consoleLine (juce::String::fromUTF8 ("请求预设数据成功"));
        update();
    }
    else if (event.address == QZPresetModel::blockMarker)
    {
        consoleLine (juce::String::fromUTF8 ("请求预设前的通知"));
        blockRedraw.start (blockRedrawDelayMs, [this] {
            if (! isConsoleShown())
                return;
            consoleLine (juce::String::fromUTF8 ("请求预设后的通知"));
            update();
        });
    }
}

void InputChannel::onGlobal (const QZGlobalMessageEvent& event)
{
    // Meter and phantom power notices end here: the strips subscribe to the same event and handle
    // those themselves.
    if (! isConsoleShown() || event.address != QZAddress::globalBlock)
        return;
    consoleLine (juce::String::fromUTF8 ("请求全局数据成功"));
    update();
}

void InputChannel::resized()
{
    const auto s = static_cast<float> (uiScale);
    // Only the panel is read from this layout, so the name's width is passed as 0.
    const auto strip = input_strip::stripLayout (uiScale, 0).panel;
    mic.setBounds (strip.toNearestInt());
    // The offset is summed before rounding, so the fraction of the gap still counts: at scale 0.5
    // it is 116 + 5.5 = 121.5 pixels.
    line.setBounds (strip.translated (strip.getWidth() + stripGap * s, 0).toNearestInt());
}
