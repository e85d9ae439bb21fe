/*
 * Couples one fader to one entry of the preset's fader levels. A level reported by the fader goes
 * to the preset model, and update then reads the stored entry back, so the fader ends up showing
 * what the model holds.
 */
#include "pages/playback_channel/loopback_slider_widget.h"

#include "UsbTool/QZMIDIMessage.h"
#include "model/QZModelPreset.h"
#include "runtime/controller_container.h"
#include "utils/console_line.h"

// storedLevel() runs while the slider is being initialised and reads presetModel and index, so
// both must stay declared before slider in the class.
LoopbackSliderWidget::LoopbackSliderWidget (int faderIndex, const juce::String& stripId)
    : presetModel (runtime::ControllerContainer::instance().get<QZPresetModel>()),
      index (faderIndex),
      slider (storedLevel(), LevelFaderModel::lowest, LevelFaderModel::highest)
{
    slider.setComponentID (stripId + ".fader");
    slider.getValueBox().setComponentID (stripId + ".fader.value");
    slider.onChanged = [this] (double level) { levelReported (level); };
    addAndMakeVisible (slider);
    setInterceptsMouseClicks (false, true);
}

double LoopbackSliderWidget::storedLevel() const
{
    const auto& levels = presetModel.presetData.faderLevel;
    // An index outside the list gives the lowest level instead of reading past its end.
    return index >= 0 && static_cast<size_t> (index) < levels.size() ? levels[static_cast<size_t> (index)]
                                                                     : LevelFaderModel::lowest;
}

void LoopbackSliderWidget::update()
{
    slider.setValue (storedLevel());
}

void LoopbackSliderWidget::levelReported (double level)
{
    presetModel.setPresetData (QZAddress::faderLevel, index, level, slider.reportDrag());
    consoleLine (juce::String::fromUTF8 ("输出") + juce::String (level));
    update();
}

void LoopbackSliderWidget::resized()
{
    slider.setBounds (getLocalBounds());
}
