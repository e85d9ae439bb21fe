/*
 * Connects one strip's controls to buttonStateMap and to the preset and global models, as its Spec
 * lays down. A user's change is written first, and the control is then set from what is stored, so
 * the screen follows the stored state and not the gesture. Notices from the bus come the other
 * way: a meter notice sets the meter alone, while the phantom power and pan notices run the whole
 * update().
 */
#include "pages/input_channel/input_strip.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "utils/screen_globals.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "pages/input_channel/strip_painting.h"
#include "resource/buttonState.h"
#include "runtime/controller_container.h"
#include "runtime/model_provider.h"
#include "style/ui_scale.h"
#include "widgets/meter_ballistics.h"
#include "widgets/value_rules.h"

namespace
{
constexpr double meterDesignHeight = 304.0;

// Element `index` of a preset field, or nothing when the field is shorter.
template <typename T>
std::optional<T> element (const std::vector<T>& field, int index)
{
    if (index < 0 || static_cast<size_t> (index) >= field.size())
        return std::nullopt;
    return field[static_cast<size_t> (index)];
}
} // namespace

InputStrip::InputStrip (const input_strip::Spec& spec, std::unique_ptr<InputFader> fader)
    : table (spec),
      preset (runtime::ControllerContainer::instance().get<QZPresetModel>()),
      global (runtime::ControllerContainer::instance().get<QZGlobalModel>()),
      levelFader (std::move (fader)),
      levelMeter (1.0, 1.0, meterDesignHeight * uiScale, spec.muteKey)
{
    const juce::String id (table.id); // the first part of its controls' IDs
    setName (table.name);
    for (const auto& s : table.switches)
    {
        auto image = std::make_unique<ImageSwitch> (s.key, ImageSwitch::images (s.onImage, s.offImage));
        image->setComponentID (id + "." + s.id);
        // The handler keeps a reference to the table's entry, and `switches` a pointer to it, so
        // the Spec must outlive the strip and its vector must not change. The static const tables
        // of mic1() and lineInst2() meet this.
        image->onTap = [this, &s] { tap (s); };
        addAndMakeVisible (*image);
        switches.emplace_back (&s, std::move (image));
    }

    send.setComponentID (id + ".send");
    send.getValueBox().setComponentID (id + ".send.value");
    send.setValue (storedSend());
    // Attached after the first setValue(), so putting in the stored value cannot come back as a
    // user's change.
    send.onChanged = [this] (double v) { sendChosen (v); };
    addAndMakeVisible (send);

    pan.setComponentID (id + ".pan");
    pan.setValue (shownPan());
    pan.onChanged = [this] (double v) { panChosen (v); };
    addAndMakeVisible (pan);
    // Added after the pan slider so that it lies above it, and not yet visible: the update() at
    // the end of the constructor decides whether it covers.
    addChildComponent (cover);

    addAndMakeVisible (*levelFader);
    levelMeter.setComponentID (id + ".meter");
    addAndMakeVisible (levelMeter);

    auto& bus = GlobalEventBus::getInstance().event;
    subscriptions.push_back (bus.on<QZGlobalMessageEvent> ([this] (const auto& e) { onGlobal (e); }));
    if (table.panNotice)
        subscriptions.push_back (bus.on<QZPresetMessageEvent> ([this] (const auto& e) { onPreset (e); }));
    update();
}

InputStrip::~InputStrip() = default;

input_strip::Layout InputStrip::layout() const { return input_strip::stripLayout (uiScale, table.nameWidth); }

ImageSwitch* InputStrip::switchNamed (std::string_view id) const
{
    for (const auto& [s, image] : switches)
        if (id == s->id)
            return image.get();
    return nullptr;
}

double InputStrip::storedSend() const
{
    // The knob works in percent: a stored 0.35 shows as 35. A field too short for this channel
    // shows 0.
    return value_rules::sanitise (element (preset.presetData.sendLevel, table.channel).value_or (0.0) * 100.0, 0.0, 100.0);
}

// With "mono" off this is the table's rest side, -50 for MIC 1 and 50 for LINE/INST 2, whatever
// the preset holds. The preset's pan is not overwritten, so it shows again once "mono" is on.
double InputStrip::shownPan() const
{
    if (! buttonStateMap[SwitchKey::mono])
        return table.panAtRest;
    return value_rules::sanitise (element (preset.presetData.pan, table.channel).value_or (0.0), -50.0, 50.0);
}

void InputStrip::update()
{
    for (const auto& entry : switches)
        entry.second->update();

    // While "mono" is off the pan rests at its side, under the cover, and takes no input at all
    // (the cover is smaller than the slider's box).
    const bool mono = buttonStateMap[SwitchKey::mono];
    cover.setCovering (! mono);
    pan.setInterceptsMouseClicks (mono, mono);
    if (const auto p = shownPan(); p != pan.getValue())
        pan.setValue (p);
    if (const auto s = storedSend(); s != send.getValue())
        send.setValue (s);
    levelFader->update();
    levelMeter.followMute();
}

void InputStrip::consoleShown() { levelMeter.setValues (1.0, 1.0); }

// ---- the user's changes

void InputStrip::tap (const input_strip::Switch& s)
{
    // toggle() gives the new state; the extra steps below run only when the switch goes on.
    const bool on = buttonStateMap.toggle (s.key);
    if (on && s.extra == input_strip::Extra::module)
        moduleSwitchedOn (s);
    // Tapping MUTE on MIC 1 while soloOn[0] is 1 turns SOLO's key off. A field too short for the
    // channel yields no value, which does not equal 1, so the other key stays.
    if (on && s.extra == input_strip::Extra::clearsOther && s.otherField != nullptr
        && element (preset.presetData.*(s.otherField), table.channel) == int64_t { 1 })
        buttonStateMap.set (s.otherKey, false); // the key only: the model keeps its value
    if (s.global)
        global.setGlobalData (s.address, on ? 1 : 0);
    else
        preset.setPresetData (s.address, s.element, on ? 1 : 0);
    // Comes last, so this switch and the other one whose key may have been cleared are refreshed
    // together.
    update();
}

// The insert-effect panel shows the page of the module just switched on.
void InputStrip::moduleSwitchedOn (const input_strip::Switch& s)
{
    // Set before the tab, so whatever reacts to updateData() already reads the right strip.
    // Without a notifier only this flag changes.
    isMicPage = table.micPage;
    if (auto* tabs = runtime::findModel<MyNotifier> (*this))
        tabs->updateData (s.tab);
}

void InputStrip::sendChosen (double value)
{
    // The reverse of storedSend(): 35 on the knob goes out as 0.35.
    preset.setPresetData (QZAddress::sendLevel, table.channel, value / 100.0, send.reportDrag());
    send.setValue (storedSend());
}

void InputStrip::panChosen (double value)
{
    if (buttonStateMap[SwitchKey::mono])
        preset.setPresetData (QZAddress::pan, table.channel, value, pan.reportDrag());
    // Runs with "mono" off too: nothing was sent then, and the slider returns to its rest side.
    pan.setValue (shownPan());
}

// ---- the mixer's notices

void InputStrip::onGlobal (const QZGlobalMessageEvent& event)
{
    if (! isConsoleShown())
        return;
    if (event.address == QZAddress::meters)
        showMeters();
    else if (table.phantomPowerKey != nullptr && event.address == QZAddress::phantomPower)
    {
        // Only the key is set, since the value has just come from the model; going through
        // setGlobalData() as tap() does would write it back again.
        buttonStateMap.set (table.phantomPowerKey, global.globalData.phantomPower == int64_t { 1 });
        update();
    }
}

void InputStrip::onPreset (const QZPresetMessageEvent& event)
{
    if (isConsoleShown() && event.address == table.panNotice)
        update();
}

void InputStrip::showMeters()
{
    const auto& levels = global.meters;
    // Both levels of the pair must be present. LINE/INST 2 reads elements 2 and 3, so a list of
    // three leaves its meter as it was while MIC 1 still moves.
    if (table.firstMeter + 1 >= levels.size())
        return;
    levelMeter.setValues (meter::fromDecibels (levels[table.firstMeter]), meter::fromDecibels (levels[table.firstMeter + 1]));
}

// ---- layout and painting

void InputStrip::resized()
{
    const auto l = layout();
    for (const auto& [s, image] : switches)
        image->setBounds (l.switchAt (s->place).toNearestInt());
    send.setBounds (l.send.toNearestInt());
    pan.setBounds (l.pan.toNearestInt());
    cover.setBounds (l.panCover.toNearestInt());
    levelFader->setBounds (l.fader.toNearestInt());
    // The meter is told its height apart from its bounds, and again at each layout because uiScale
    // enters into it: 304 units are 152 pixels at scale 0.5.
    levelMeter.setHeight (meterDesignHeight * uiScale);
    levelMeter.setBounds (l.meter.toNearestInt());
}

// Uses the same layout() as resized(), so the painted well and name line up with the controls as
// long as a change of uiScale is followed by a resized().
void InputStrip::paint (juce::Graphics& g) { input_strip::paintStrip (g, layout(), table.name); }

// The fader class must match the Spec: each takes its channel from its own table, and a mixed pair
// would have the fader write the other strip's element.
Mic1::Mic1() : InputStrip (input_strip::mic1(), std::make_unique<MicSliderWidget>()) {}

LineInst2::LineInst2() : InputStrip (input_strip::lineInst2(), std::make_unique<LineSliderWidget>()) {}
