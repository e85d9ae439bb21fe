#pragma once

#include "widgets/slider.h"

class QZPresetModel;

// The level fader of one playback strip: the stored level faderLevel[index] of the preset (2 for
// USB PLAYBACK, 3 for OTG PLAYBACK) on a level fader. Each level the fader reports is stored and
// sent through the preset model (0xb0010, element index) and shown again; update() takes the
// model's level again. The fader and its value box carry the component IDs "<id>.fader" and
// "<id>.fader.value". Message thread only.
class LoopbackSliderWidget : public juce::Component
{
public:
    // Needs QZPresetModel in the state container.
    LoopbackSliderWidget (int index, const juce::String& stripId);

    // Shows the model's level (repaints only what changed).
    void update();

    int faderIndex() const noexcept { return index; }
    StSlider& fader() noexcept { return slider; }
    const StSlider& fader() const noexcept { return slider; }

    void resized() override;

private:
    // The stored level, clamped to the fader's range by the fader; -51 when there is none.
    double storedLevel() const;
    void levelReported (double level);

    QZPresetModel& presetModel;
    int index;
    StSlider slider;
};
