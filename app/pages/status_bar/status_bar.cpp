/*
 * Draws three labelled lamps and keeps them in step with both the user and the mixer. A tap flips
 * the lamp's key in buttonStateMap and passes the new value to the global model; a global message
 * goes the other way, from the model's data into the key. Both paths end in update(), which passes
 * the call on to the lamps. Painting and placing share one layout calculation, so texts and lamps
 * line up.
 */
#include "pages/status_bar/status_bar.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelGlobal.h"
#include "pages/status_bar/status_bar_layout.h"
#include "resource/buttonState.h"
#include "runtime/controller_container.h"
#include "style/text.h"
#include "utils/console_line.h"
#include "widgets/section_panel.h"

namespace
{
ImageSwitch lampFor (const StatusBar::Lamp& lamp)
{
    return ImageSwitch (lamp.key, ImageSwitch::images ("assets/images/btn_efx on.png", "assets/images/btn_efx off.png"));
}

StatusBarLayout layoutOf (const StatusBar& bar)
{
    const auto look = StandardTextStyle::medium();
    std::array<float, 3> widths {};
    // Measured in the style that paint() draws with, so each width matches the text on screen.
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = textWidth (StatusBar::lampTable[i].text, look);
    return statusBarLayout (bar.getLocalBounds().toFloat(), uiScale, widths);
}

// Tells a missing value from zero in the console line: an empty optional gives "null", a held 0
// gives "0".
juce::String valueText (const std::optional<int64_t>& value)
{
    return value ? juce::String (*value) : juce::String ("null");
}
} // namespace

StatusBar::StatusBar()
    : ConsoleSection ("StatusBar"),
      globalModel (runtime::ControllerContainer::instance().get<QZGlobalModel>()),
      lamps { lampFor (lampTable[0]), lampFor (lampTable[1]), lampFor (lampTable[2]) }
{
    for (size_t i = 0; i < lamps.size(); ++i)
    {
        const auto& lamp = lampTable[i];
        lamps[i].setComponentID (lamp.id);
        // lampTable is static, so the captured reference stays valid after the loop.
        lamps[i].onTap = [this, &lamp] { tapped (lamp); };
        addAndMakeVisible (lamps[i]);
    }
    // The subscription is the last member declared and so the first destroyed: the handler is gone
    // before the lamps it uses.
    subscription = GlobalEventBus::getInstance().event.on<QZGlobalMessageEvent> (
        [this] (const QZGlobalMessageEvent& e) { onGlobal (e.address); });
}

void StatusBar::tapped (const Lamp& lamp)
{
    // toggle() returns the state after the flip: a key that was off gives true, and 1 is sent.
    const bool on = buttonStateMap.toggle (lamp.key);
    globalModel.setGlobalData (lamp.address, on ? 1 : 0);
    if (lamp.address == lampTable[2].address)
        consoleLine (on ? "onair" : "offair");
    update();
}

void StatusBar::update()
{
    for (auto& lamp : lamps)
        lamp.update();
}

void StatusBar::onGlobal (uint32_t address)
{
    if (! isConsoleShown())
        return;
    const auto& data = globalModel.globalData;
    if (address == QZAddress::globalBlock)
        consoleLine (juce::String::fromUTF8 ("请求全局数据成功"));
    else if (address == lampTable[0].address)
    {
        // An empty optional compares unequal to 1, so a missing value turns the key off, just as 0
        // does.
        buttonStateMap.set (SwitchKey::efx, data.efx == 1);
        consoleLine (juce::String::fromUTF8 ("EFX开关"));
    }
    else if (address == lampTable[1].address)
    {
        buttonStateMap.set (SwitchKey::monitor, data.monitor == 1);
        consoleLine (juce::String::fromUTF8 ("MONITOR开关:") + valueText (data.monitor));
    }
    else if (address == lampTable[2].address)
    {
        buttonStateMap.set (SwitchKey::onair, data.onair == 1);
        consoleLine (juce::String::fromUTF8 ("ONAIR开关返回的值:") + valueText (data.onair));
    }
    else
        return;
    update();
}

void StatusBar::paint (juce::Graphics& g)
{
    section_panel::paint (g, getLocalBounds().toFloat());
    const auto layout = layoutOf (*this);
    const auto look = StandardTextStyle::medium();
    for (size_t i = 0; i < lampTable.size(); ++i)
        drawText (g, lampTable[i].text, look, layout.texts[i], juce::Justification::centredLeft, 1);
}

void StatusBar::resized()
{
    const auto layout = layoutOf (*this);
    for (size_t i = 0; i < lamps.size(); ++i)
        lamps[i].setBounds (layout.lamps[i].toNearestInt());
}
