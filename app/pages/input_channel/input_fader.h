#pragma once

#include "pages/connect/console/console_section.h"
#include "widgets/slider.h"

class QZPresetModel;

// The level fader of an input strip: the channel fader (-51 .. +10 dB) showing the preset's
// faderLevel of its channel. update() follows the model and moves the fader only when the level
// it should show changed; a level the user sets is stored and sent through the model (element
// `channel` of 0xb0010) and redraws the fader alone, not its strip. A level from the mixer
// outside the range (or not a number) is shown clamped (NaN as -51 dB). The component and its
// value box carry the IDs "<strip>.fader" and "<strip>.fader.value". Message thread only.
class InputFader : public ConsoleSection
{
public:
    void update() override;
    void resized() override;

    StSlider& slider() noexcept { return fader; }
    // The level the model holds for the channel, as the fader shows it (clamped).
    double storedLevel() const;

protected:
    InputFader (int channel, const juce::String& stripId);

private:
    void levelChosen (double level);
    void show (double level);

    QZPresetModel& preset;
    const int channel;
    double shownLevel;
    StSlider fader;
};

// The faders of MIC 1 and LINE/INST 2.
class MicSliderWidget : public InputFader
{
public:
    MicSliderWidget();
};

class LineSliderWidget : public InputFader
{
public:
    LineSliderWidget();
};
