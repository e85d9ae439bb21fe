/*
 * Keeps one fader and the model's level for its channel in step, both ways. Model changes come in
 * through update(), and user changes go out through levelChosen(), which then shows what the model
 * holds. Both read the level through storedLevel(), so it is clamped before it is compared or
 * shown.
 */
#include "pages/input_channel/input_fader.h"

#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelPreset.h"
#include "pages/input_channel/strip_spec.h"
#include "runtime/controller_container.h"
#include "widgets/level_fader_model.h"
#include "widgets/value_rules.h"

// storedLevel() already runs in the initialiser list, so `preset` and `channel` must stay declared
// before `shownLevel`, and that before `fader`.
InputFader::InputFader (int channelIndex, const juce::String& stripId)
    : preset (runtime::ControllerContainer::instance().get<QZPresetModel>()),
      channel (channelIndex),
      shownLevel (storedLevel()),
      fader (shownLevel, LevelFaderModel::lowest, LevelFaderModel::highest)
{
    setInterceptsMouseClicks (false, true);
    fader.setComponentID (stripId + ".fader");
    fader.getValueBox().setComponentID (stripId + ".fader.value");
    fader.onChanged = [this] (double level) { levelChosen (level); };
    addAndMakeVisible (fader);
}

double InputFader::storedLevel() const
{
    const auto& levels = preset.presetData.faderLevel;
    // A channel past the end of the field reads as -51 dB; a negative one becomes a huge index and
    // ends the same way.
    const auto level = static_cast<size_t> (channel) < levels.size() ? levels[static_cast<size_t> (channel)] : LevelFaderModel::lowest;
    return value_rules::sanitise (level, LevelFaderModel::lowest, LevelFaderModel::highest);
}

void InputFader::update()
{
    const auto level = storedLevel();
    if (level != shownLevel)
        show (level);
}

void InputFader::show (double level)
{
    shownLevel = level;
    fader.setValue (level);
}

void InputFader::levelChosen (double level)
{
    preset.setPresetData (QZAddress::faderLevel, channel, level, fader.reportDrag());
    // Shown without update()'s comparison: a drag moves the fader but not shownLevel, so if the
    // model kept the old level, update() would see no difference and leave the fader where it was
    // dragged.
    show (storedLevel());
}

void InputFader::resized() { fader.setBounds (getLocalBounds()); }

MicSliderWidget::MicSliderWidget() : InputFader (input_strip::mic1().channel, input_strip::mic1().id) {}

LineSliderWidget::LineSliderWidget() : InputFader (input_strip::lineInst2().channel, input_strip::lineInst2().id) {}
