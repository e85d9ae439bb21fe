/*
 * Joins the master section's switches and meter to buttonStateMap and the two models. A tap writes
 * the switch keys first, then passes the value to a model setter, then redraws from the keys. Bus
 * events carry only an address: the handlers fetch values from the models and return early while
 * the console is hidden. Painting and child placement both take their rectangles from layoutOf, so
 * the painted frames stay aligned with the children.
 */
#include "pages/bus_controller/bus_controller.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "pages/bus_controller/bus_controller_layout.h"
#include "pages/bus_controller/master_switch_images.h"
#include "resource/buttonState.h"
#include "runtime/controller_container.h"
#include "style/palette.h"
#include "style/size.h"
#include "utils/console_line.h"
#include "widgets/asset_image.h"
#include "widgets/meter_ballistics.h"
#include "widgets/section_panel.h"

namespace
{
// Zero-based indexes into QZGlobalModel::meters, which must therefore hold at least ten levels.
constexpr size_t masterLeft = 8, masterRight = 9;
constexpr double meterDesignHeight = 547;
constexpr double centrePan = 0.0, micPanOff = -50.0, linePanOff = 50.0;

// Depends on the meter's current preferred size and row height, so the meter's height must be set
// before this is called.
BusControllerLayout layoutOf (const BusController& bus)
{
    return busControllerLayout (bus.getLocalBounds().toFloat(), uiScale, bus.meter.getPreferredBounds().toFloat(),
                                bus.meter.rowHeight());
}

juce::String optionalText (const std::optional<int64_t>& value)
{
    return value ? juce::String (*value) : juce::String ("null");
}
} // namespace

BusController::BusController()
    : ConsoleSection ("BusController"),
      dspRec (SwitchKey::dsprec, master_switch_images::images (master_switch_images::dspRec)),
      dspMon (SwitchKey::dspmon, master_switch_images::images (master_switch_images::dspMon)),
      mute (SwitchKey::mute, master_switch_images::images (master_switch_images::mute)),
      mono (SwitchKey::mono, master_switch_images::images (master_switch_images::mono)),
      meter (1.0, 1.0, meterDesignHeight * uiScale, SwitchKey::mute),
      presetModel (runtime::ControllerContainer::instance().get<QZPresetModel>()),
      globalModel (runtime::ControllerContainer::instance().get<QZGlobalModel>())
{
    dspRec.setComponentID ("master.dsprec");
    dspMon.setComponentID ("master.dspmon");
    mute.setComponentID ("master.mute");
    mono.setComponentID ("master.mono");
    meter.setComponentID ("master.meter");
    dspRec.onTap = [this] { tapDsp (true); };
    dspMon.onTap = [this] { tapDsp (false); };
    mute.onTap = [this] { tapMute(); };
    mono.onTap = [this] { tapMono(); };
    for (auto* c : std::initializer_list<juce::Component*> { &meter, &dspRec, &dspMon, &mute, &mono })
        addAndMakeVisible (c);

    // Declared last in the class, the subscriptions are destroyed before the switches and the
    // meter that these handlers use.
    auto& bus = GlobalEventBus::getInstance().event;
    subscriptions.push_back (bus.on<QZPresetMessageEvent> ([this] (const QZPresetMessageEvent& e) { onPreset (e.address); }));
    subscriptions.push_back (bus.on<QZGlobalMessageEvent> ([this] (const QZGlobalMessageEvent& e) { onGlobal (e.address); }));
}

void BusController::tapDsp (bool recButton)
{
    // The mode the tapped button asks for: DSP REC toggles towards REC when "dsprec" is off,
    // DSP MON towards MON when "dspmon" is off.
    const int mode = recButton ? (buttonStateMap[SwitchKey::dsprec] ? 0 : 1) : (buttonStateMap[SwitchKey::dspmon] ? 1 : 0);
    // Both keys come from the one mode, so even an equal pair ends up opposite: with both off, a
    // tap on DSP MON gives mode 0, dsprec off and dspmon on.
    buttonStateMap.set (SwitchKey::dsprec, mode == 1);
    buttonStateMap.set (SwitchKey::dspmon, mode == 0);
    // The setter stores the mode before it returns, which is why the console line below can read
    // it back from presetData.
    presetModel.setPresetData (QZAddress::dspMode, 0, mode);
    const bool lit = recButton ? mode == 1 : mode == 0;
    consoleLine (juce::String::fromUTF8 (recButton ? (lit ? "dsprec亮:" : "dsprec暗:") : (lit ? "dspmon亮:" : "dspmon暗:"))
                 + juce::String (presetModel.presetData.dspMode));
    updateSwitches();
}

// Ends in the full update() because the meter's look follows the mute key too; the other taps only
// need the switches redrawn.
void BusController::tapMute()
{
    const bool on = buttonStateMap.toggle (SwitchKey::mute);
    globalModel.setGlobalData (QZAddress::masterMute, on ? 1 : 0);
    update();
}

// The pans in force before are not remembered: switching mono off sends hard left and hard right.
// Off writes 0 to 0x110010, then -50 to 0xc0010 and 50 to 0x10c0010, the second pan element being
// 0x1000000 further on.
void BusController::tapMono()
{
    const bool on = buttonStateMap.toggle (SwitchKey::mono);
    presetModel.setPresetData (QZAddress::monoOn, 0, on ? 1 : 0);
    presetModel.setPresetData (QZAddress::pan, 0, on ? centrePan : micPanOff);
    presetModel.setPresetData (QZAddress::pan, 1, on ? centrePan : linePanOff);
    consoleLine ("mono:" + optionalText (presetModel.presetData.monoOn));
    updateSwitches();
}

void BusController::updateSwitches()
{
    for (auto* s : { &dspRec, &dspMon, &mute, &mono })
        s->update();
}

void BusController::update()
{
    updateSwitches();
    meter.followMute();
}

// Returns both bars to their starting value, so levels from an earlier showing do not linger; the
// next meters notice replaces them.
void BusController::consoleShown()
{
    meter.setValues (1.0, 1.0);
}

// Acts on the single DSP mode notice only; the 1111 and 0x10 events of a whole preset block pass
// by.
void BusController::onPreset (uint32_t address)
{
    if (address != QZAddress::dspMode || ! isConsoleShown())
        return;
    consoleLine (juce::String::fromUTF8 ("DSPREC选择"));
    update();
}

void BusController::onGlobal (uint32_t address)
{
    if (! isConsoleShown())
        return;
    // The model holds decibels while the bars take converted values, so both levels go through
    // fromDecibels.
    if (address == QZAddress::meters)
        meter.setValues (meter::fromDecibels (globalModel.meters[masterLeft]), meter::fromDecibels (globalModel.meters[masterRight]));
    else if (address == QZAddress::masterMute)
    {
        // Only exactly 1 counts as muted. The key is set before update(), which redraws from it.
        buttonStateMap.set (SwitchKey::mute, globalModel.globalData.mute == 1);
        consoleLine (juce::String::fromUTF8 ("MUTESWITCH开关"));
        update();
    }
    else if (address == QZAddress::monoOn)
    {
        consoleLine (juce::String::fromUTF8 ("MONO开关"));
        update();
    }
}

void BusController::paint (juce::Graphics& g)
{
    const auto layout = layoutOf (*this);
    section_panel::paint (g, getLocalBounds().toFloat());
    asset_image::draw (g, "assets/images/logo 1.png", layout.logo1);
    asset_image::draw (g, "assets/images/logo 2.png", layout.logo2);

    g.setColour (juce::Colour (palette::ground));
    g.fillRoundedRectangle (layout.meterWell, StSize::scaled (4));

    // JUCE centres a stroke on its outline, so the box shrinks by half the border to keep the
    // whole line inside dspBox: a border of 2 pixels moves the outline in by 1.
    const auto border = StSize::scaled (2);
    g.setColour (juce::Colour (palette::paleText));
    g.drawRoundedRectangle (layout.dspBox.reduced (border / 2), StSize::scaled (8), border);
}

void BusController::resized()
{
    // Must come before layoutOf, which reads the meter's size: at a uiScale of 0.5 the height
    // becomes 273.5.
    meter.setHeight (meterDesignHeight * uiScale);
    const auto layout = layoutOf (*this);
    meter.setBounds (layout.meter.toNearestInt());
    dspRec.setBounds (layout.dspRec.toNearestInt());
    dspMon.setBounds (layout.dspMon.toNearestInt());
    mute.setBounds (layout.mute.toNearestInt());
    mono.setBounds (layout.mono.toNearestInt());
}
