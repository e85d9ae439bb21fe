/*
 * Builds a vertical level fader from a horizontal slider that is turned a quarter, with a value
 * box below it. The model holds the level; fader_wiring connects it to the slider and the box, and
 * refresh copies its position and text to both. StTrackShape draws in the unturned coordinates,
 * where the track runs left to right, so ticks and labels are spaced along x.
 */
#include "widgets/slider.h"

#include "style/palette.h"
#include "widgets/asset_image.h"
#include "widgets/fader_wiring.h"
#include "style/text.h"

#include <cmath>

namespace
{
struct ScaleLabel
{
    const char* text;
    float offset; // distance of the label's start from the track's top
};
// In order from the left end of the unturned track to the right; paint spaces them evenly, so the
// order fixes the tick each one stands at.
const ScaleLabel scaleLabels[] = { { "-\xe2\x88\x9e", 48 }, { "-30", 50 }, { "-20", 50 }, { "-10", 50 },
                                   { "-5", 40 },           { "0", 35 },   { "+5", 45 },  { "+10", 55 } };
}

TrackRect StSlider::StTrackShape::preferredRect (const TrackFrame& frame, float scale)
{
    return centredTrack (frame, 424.0f * scale, 4.0f * scale * scale);
}

void StSlider::StTrackShape::paint (juce::Graphics& g, const TrackRect& track, float thumbX, juce::Colour active, float scale)
{
    const auto t = track.thickness();
    if (! (t > 0))
        return;
    g.setColour (active);
    // A thumb before the track's start gives a fill of no width, not a negative one.
    g.fillRoundedRectangle (juce::Rectangle<float>::leftTopRightBottom (track.left, track.top, std::max (track.left, thumbX), track.bottom), t);

    const auto y0 = track.top - 20.0f;
    // 35 steps make 36 ticks; those at 0, 5, 10 and so on to 35 are long, which gives 8, one for
    // each label.
    for (int i = 0; i <= 35; ++i)
    {
        const auto x = track.left + (track.right - track.left) * (float) i / 35.0f;
        const bool isLong = i % 5 == 0;
        g.setColour (juce::Colour (isLong ? palette::darkText : palette::raised));
        if (isLong)
        {
            g.drawLine (x, y0 + 5, x, y0 + 13, 1.0f);
            g.drawLine (x, y0 + t + 27, x, y0 + t + 35, 1.0f);
        }
        else
        {
            g.drawLine (x, y0 + 7, x, y0 + 13, 1.0f);
            g.drawLine (x, y0 + t + 26, x, y0 + t + 32, 1.0f);
        }
    }

    // Each label is laid out on a canvas turned a quarter clockwise, so it reads upright once the
    // fader is turned.
    const auto look = StandardTextStyle::ultrasmall();
    juce::Graphics::ScopedSaveState turned (g);
    g.addTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi));
    for (int k = 0; k < 8; ++k)
    {
        // The first label holds multi-byte UTF-8, which a juce::String made from a plain char
        // pointer would not decode.
        const auto text = juce::String (juce::CharPointer_UTF8 (scaleLabels[k].text));
        const auto width = textWidth (text, look);
        // On the turned canvas a point (a, b) lands on (-b, a). At a scale of 1 with track.left at
        // 9, label 0 has y from -19 to 1, which lands on x from -1 to 19, centred on the tick at
        // 9.
        const juce::Rectangle<float> area (track.top - scaleLabels[k].offset * scale,
                                           track.left - 28.0f * scale - (float) k * (track.right - track.left) / 7.0f,
                                           width + 2.0f, 20.0f * scale);
        drawText (g, text, look, area, juce::Justification::centred, 1);
    }
}

StSlider::StSlider (double value, double, double)
    : model (value),
      slider ([] (const TrackFrame& f) { return StTrackShape::preferredRect (f, StSize::scaled (1.0)); },
              [this] (juce::Graphics& g, const TrackFrame&, const TrackRect& track, float thumbX) {
                  StTrackShape::paint (g, track, thumbX, activeTrackColour, StSize::scaled (1.0));
              })
{
    slider.setRange (LevelFaderModel::lowest, LevelFaderModel::highest);
    fader_wiring::connect (model, slider, box, activeTrackColour, [this] { refresh(); },
                           [this] (std::optional<double> v, DragId drag) { report (v, drag); });
    box.setBackground ("assets/images/value input box.png");
    addAndMakeVisible (slider);
    addAndMakeVisible (box);
    refresh();
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

void StSlider::setValue (double level)
{
    model.setOwnerValue (level);
    refresh();
}

juce::Rectangle<int> StSlider::getPreferredBounds() const
{
    const auto s = StSize::scaled (1.0);
    // The height is the fader's 442, a gap of 15 and the value box's 40.
    return { (int) std::ceil (100.0f * s), (int) std::ceil (497.0f * s) };
}

juce::Rectangle<float> StSlider::faderBox() const
{
    const auto s = StSize::scaled (1.0);
    return { (float) getWidth() - 80.0f * s, 0.0f, 80.0f * s, 442.0f * s };
}

void StSlider::resized()
{
    const auto s = StSize::scaled (1.0);
    const auto fader = faderBox();
    slider.setBounds (getLocalBounds());
    slider.setThumb ({ "assets/images/level control_fader.png", { 44.0f * s, 48.0f * s } });
    slider.setFrame ({ fader, true });
    box.setLook (StandardTextStyle::small1());
    // At a scale of 1 and a width of 100, the fader spans x 20 to 100 and the box x 0 to 80, y 457
    // to 497.
    box.setBounds (juce::Rectangle<float> (fader.getRight() - 100.0f * s, fader.getBottom() + 15.0f * s, 80.0f * s, 40.0f * s)
                       .getSmallestIntegerContainer());
}

void StSlider::paint (juce::Graphics& g)
{
    const auto fader = faderBox();
    asset_image::draw (g, "assets/images/slider bg 2.png", fader);
    asset_image::draw (g, "assets/images/slider bg.png", fader);
}

void StSlider::refresh()
{
    slider.setValue (model.position());
    box.setShownText (model.boxText());
}
