/*
 * Lets the user pick a reverb model from a menu and turn its one knob, and covers both while the
 * reverb switch is off. Menu and knob callbacks write to the preset model and then call update(),
 * which reads the state back into the controls; the preset notices handled here end in the same
 * update(). The model list is read from the module catalogue as soon as that is there, and
 * `defaults` holds two slots per model, addressed by the model's position in that list.
 */
#include "pages/reverb/reverb.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "pages/reverb/reverb_layout.h"
#include "resource/buttonState.h"
#include "resource/messages.h"
#include "runtime/controller_container.h"
#include "style/palette.h"
#include "style/text.h"
#include "utils/console_line.h"
#include "widgets/value_rules.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr double menuGap = 100, menuHeight = 180, menuWidth = 264, menuOffset = 49;
constexpr float knobSize = 80;
constexpr juce::uint32 panelColour = palette::panel;

// Brings a 64-bit fxid into the menu's int range. Clamping keeps a large id from wrapping onto a
// real entry: 4294967297 becomes 2147483647 here, where a plain cast would give 1.
int menuValueOf (int64_t fxid)
{
    return static_cast<int> (std::clamp<int64_t> (fxid, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

Reverb::Reverb()
    : ConsoleSection ("Reverb"),
      presetModel (runtime::ControllerContainer::instance().get<QZPresetModel>()),
      globalModel (runtime::ControllerContainer::instance().get<QZGlobalModel>()),
      dropMenu ({}, menuGap, menuHeight * uiScale, menuWidth * uiScale, { 0.0f, (float) (menuOffset * uiScale) }, -1),
      parameterKnob (0, 0, 100, 0, std::nullopt, knobSize * (float) uiScale, knobSize * (float) uiScale)
{
    dropMenu.setComponentID ("reverb.menu");
    parameterKnob.setComponentID ("reverb.knob");
    parameterKnob.getValueBox().setComponentID ("reverb.knob.value");
    dropMenu.onChanged = [this] (int fxid) { chosen (fxid); };
    parameterKnob.onChanged = [this] (double v) { knobReported (v); };
    addAndMakeVisible (dropMenu);
    addChildComponent (parameterKnob);
    addChildComponent (offCover);
    // The cover takes its state from the switch map here already, so it does not depend on a first
    // update().
    offCover.setCovering (! buttonStateMap[SwitchKey::reverb]);
    subscription = GlobalEventBus::getInstance().event.on<QZPresetMessageEvent> (
        [this] (const QZPresetMessageEvent& e) { onPreset (e.address); });
}

// After the first success `models` is set and later calls return at once without reading again.
// Until the manager exists and has its module model the result is false, and the call can simply
// be repeated.
bool Reverb::readCatalogue()
{
    if (models)
        return true;
    auto* catalogue = runtime::ControllerContainer::instance().find<QZModuleManager>();
    if (catalogue == nullptr || ! catalogue->moduleModel())
        return false;
    models = reverb_models::read (*catalogue->moduleModel());
    std::vector<DropMenuItem> items;
    for (const auto& model : *models)
        items.push_back ({ model.label, model.fxid });
    dropMenu.setItems (std::move (items));
    return true;
}

// Replaces values turned on the knob with the catalogue's defaults. Without a catalogue all slots
// are empty and defaultsFilled stays false, which makes the next update() try again.
void Reverb::fillDefaults()
{
    defaultsFilled = readCatalogue();
    defaults = defaultsFilled ? reverb_models::defaults (*models) : reverb_models::Defaults {};
}

// Empty while the catalogue is unread, while the stored list has no entry for module 4 (it needs
// at least five), or when the stored fxid belongs to none of the offered models.
std::optional<size_t> Reverb::selectedModel() const
{
    const auto& fxids = presetModel.presetData.moduleFxId;
    if (! models || fxids.size() <= static_cast<size_t> (reverb_models::module))
        return std::nullopt;
    return reverb_models::indexOf (*models, fxids[reverb_models::module]);
}

void Reverb::update()
{
    if (! defaultsFilled)
        fillDefaults();

    const auto& fxids = presetModel.presetData.moduleFxId;
    // -1 stands for no stored fxid; the menu is constructed with the same value.
    const auto value = fxids.size() > static_cast<size_t> (reverb_models::module) ? menuValueOf (fxids[reverb_models::module]) : -1;
    if (dropMenu.getValue() != value)
        dropMenu.setValue (value);
    showKnob();
    // Covered, nothing of the panel can be used: a list left open closes too.
    const bool covered = ! buttonStateMap[SwitchKey::reverb];
    offCover.setCovering (covered);
    if (covered)
        dropMenu.closePopup();
}

// Hides the knob when the selected model has no usable parameter 1. Otherwise it shows the local
// default if "revDefault" is on and the slot is filled, and the stored parameter in the other
// cases.
void Reverb::showKnob()
{
    const auto index = selectedModel();
    const Alg* parameter = index ? reverb_models::knobParameter ((*models)[*index]) : nullptr;
    if (parameter == nullptr)
    {
        knobModel.reset();
        parameterKnob.setVisible (false);
        return;
    }
    // Range and name are set only when another model is selected. Hiding the knob resets
    // knobModel, so coming back to the same model also passes through here and makes the knob
    // visible again.
    if (knobModel != index)
    {
        knobModel = index;
        parameterKnob.setParameter (parameter->min, parameter->max, parameter->defaultReal().value_or (parameter->min),
                                    parameter->name.toString());
        parameterKnob.setVisible (true);
        resized();
    }
    // Slot of parameter 1: position 1 gives 1 * 2 + 1 = 3, and position 2 gives 5, the last of the
    // six.
    const auto& local = defaults[*index * 2 + 1];
    // A stored value that is not finite shows as the knob takes it (an end of its range).
    const auto shown = value_rules::finiteOr (buttonStateMap[SwitchKey::revDefault] && local ? *local : presetModel.presetData.fxParams[storedParameter],
                                              parameter->min, parameter->max);
    if (parameterKnob.getValue() != shown)
        parameterKnob.setValue (shown);
}

// Drops the local knob values along with an open list; the knob itself follows at the next
// update().
void Reverb::consoleShown()
{
    dropMenu.closePopup();
    fillDefaults();
}

// The defaults are refilled before anything is sent, so the closing update() shows the catalogue's
// value even if the same model is chosen again. An fxid that matches no model is sent without
// parameter writes.
void Reverb::chosen (int fxid)
{
    buttonStateMap.set (SwitchKey::revDefault, true);
    fillDefaults();
    presetModel.setPresetData (QZAddress::moduleFxId, reverb_models::module, fxid);
    if (models)
        if (const auto index = reverb_models::indexOf (*models, fxid))
            for (const auto& [location, value] : reverb_models::defaultWrites ((*models)[*index]))
                presetModel.setFxParaVal (reverb_models::module, location, value);
    update();
}

// knobModel is set only after showKnob() found a parameter 1 in that model, and `models` does not
// change once read, so params[1] needs no size check here.
void Reverb::knobReported (double value)
{
    if (! knobModel || ! models)
        return;
    const auto index = *knobModel;
    const auto& parameter = (*models)[index].params[1];
    // The slot must be written before update(): while "revDefault" is on, showKnob() would
    // otherwise set the knob back to the slot's old value.
    defaults[index * 2 + 1] = value;
    presetModel.setFxParaVal (reverb_models::module, parameter.algId, value, parameterKnob.reportDrag());
    if (index == 0)
        consoleLine ("algid:" + juce::String (parameter.algId));
    update();
}

void Reverb::onPreset (uint32_t address)
{
    if (! isConsoleShown())
        return;
    if (address == QZAddress::reverb)
    {
        // Only the value 1 uncovers the panel. The switch map has to be set before update(), which
        // takes the cover's state from it.
        buttonStateMap.set (SwitchKey::reverb, globalModel.globalData.reverb == 1);
        consoleLine (juce::String::fromUTF8 ("RVBON开关"));
    }
    else if (address == QZAddress::moduleFlags)
        consoleLine (juce::String::fromUTF8 ("FXMODULEEN开关"));
    else if (address == QZAddress::moduleFxId)
        consoleLine (juce::String::fromUTF8 ("FXALG选择"));
    else
        return;
    update();
}

void Reverb::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const auto border = std::max (1.0f, StSize::scaled (1));
    // The outline is stroked centred on its path, so the box is inset by half the border to keep
    // the whole line inside the component.
    const auto box = area.reduced (border / 2);
    g.setColour (juce::Colour (panelColour));
    g.fillRoundedRectangle (box, StSize::scaled (4));
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (box, StSize::scaled (4), border);

    const auto layout = reverbLayout (area, uiScale, dropMenu.getBounds().toFloat(), parameterKnob.getBounds().toFloat());
    drawText (g, tr ("REVERB"), TextStyle { juce::Colour (palette::caption), StSize::scaled (28), interfaceFontFamily() },
              layout.title, juce::Justification::centred, 1);
    g.setColour (juce::Colour (palette::raised));
    g.fillRoundedRectangle (layout.menuBox, StSize::scaled (6));
}

void Reverb::resized()
{
    const auto s = static_cast<float> (uiScale);
    // The sizes for the current scale are set first, because the layout below is computed from the
    // controls' preferred bounds.
    dropMenu.setPopupGeometry (menuWidth * s, menuHeight * s, { 0.0f, (float) menuOffset * s });
    parameterKnob.setFaceSize (knobSize * s, knobSize * s);
    const auto layout = reverbLayout (getLocalBounds().toFloat(), uiScale, dropMenu.getPreferredBounds().toFloat(),
                                      parameterKnob.getPreferredBounds().toFloat());
    dropMenu.setBounds (layout.menu.toNearestInt());
    parameterKnob.setBounds (layout.knob.toNearestInt());
    offCover.setBounds (getLocalBounds());
}
