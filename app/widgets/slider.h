#pragma once

// The channel level fader of the input strips and playback channels: a vertical fader over a
// non-linear dB scale (-51 = "-∞" .. +10 dB) with its 36 ticks and 8 labels, and a value box below
// that can be typed over. A press or drag on the track moves it, a double-click goes to 0 dB.
// Reports levels in dB; sizes follow uiScale. UI thread.

#include "style/palette.h"
#include "widgets/image_slider.h"
#include "widgets/level_fader_model.h"
#include "widgets/value_box.h"
#include "widgets/value_control.h"

#include <functional>

class StSlider : public ValueControl
{
public:
    // min and max are accepted for the owners' sake; the range is always -51..+10 dB.
    StSlider (double value, double min, double max);

    // Owner refresh: the owner's level (clamped to the range), without a report.
    void setValue (double level);
    double getFaderPosition() const { return model.position(); }
    juce::Rectangle<int> getPreferredBounds() const;
    ImageSlider& getSlider() { return slider; }
    ValueBox& getValueBox() { return box; }

    // onChanged hears levels in dB: every slider update (unrounded), 0 at a double-click, the typed level.

    // The level fader's track: 424 long, 4 * uiScale^2 thick, the filled part up to the thumb, the
    // ticks on both sides and the dB labels beside the long ticks.
    struct StTrackShape
    {
        static TrackRect preferredRect (const TrackFrame& frame, float scale);
        static void paint (juce::Graphics& g, const TrackRect& track, float thumbX, juce::Colour active, float scale);
    };

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Rectangle<float> faderBox() const;
    void refresh();
    void showOwnerValue() override { setValue (model.ownerValue()); }

    LevelFaderModel model;
    juce::Colour activeTrackColour { palette::lightAt60 };
    ImageSlider slider;
    ValueBox box { typed_entry::Filter::numberCharacters };
};
