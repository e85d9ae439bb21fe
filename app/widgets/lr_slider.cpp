/*
 * Holds a balance value between -50 and 50 and shows it with an ImageSlider over painted artwork.
 * A user's change comes in through the slider's callbacks, is stored in value and reported; the
 * owner's comes in through setValue, which stores it in owner as well. showOwnerValue can
 * therefore bring back the owner's last value after the user changed it.
 */
#include "widgets/lr_slider.h"

#include "style/palette.h"
#include "widgets/asset_image.h"
#include "resource/messages.h"
#include "style/text.h"
#include "widgets/value_rules.h"

#include <cmath>

namespace
{
constexpr double lowest = -50.0, highest = 50.0;
}

TrackRect LrSlider::StTrackShape::preferredRect (const TrackFrame& frame, float scale)
{
    return trackAt (frame, 132.0f * scale, 25.0f * scale, 2.0f * scale * scale);
}

void LrSlider::StTrackShape::paint (juce::Graphics& g, const TrackRect& track, float thumbX, juce::Colour active)
{
    const auto t = track.thickness();
    const auto centre = (track.left + track.right) / 2;
    // The negated test also stops a thickness that is not a number. A thumb on the centre leaves
    // nothing to fill; on a track from 48 to 180 the centre is 114, and a thumb at 81 fills 81 to
    // 114.
    if (! (t > 0) || thumbX == centre)
        return;
    g.setColour (active);
    g.fillRoundedRectangle (juce::Rectangle<float>::leftTopRightBottom (std::min (centre, thumbX), track.top,
                                                                        std::max (centre, thumbX), track.bottom),
                            t);
}

// owner is copied from the sanitised value, which works because value is declared, and so
// initialised, first.
LrSlider::LrSlider (double v, double, double)
    : value (value_rules::sanitise (v, lowest, highest)), owner (value),
      slider ([] (const TrackFrame& f) { return StTrackShape::preferredRect (f, StSize::scaled (1.0)); },
              [] (juce::Graphics& g, const TrackFrame&, const TrackRect& track, float thumbX) {
                  StTrackShape::paint (g, track, thumbX, juce::Colour (palette::light));
              })
{
    slider.setRange (lowest, highest);
    slider.setValue (value);
    slider.onChanged = [this] (double changed) {
        value = changed;
        report (value, slider.currentDrag());
    };
    slider.onDoubleTap = [this] {
        value = 0.0;
        slider.setValue (value);
        report (value);
    };
    addAndMakeVisible (slider);
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

void LrSlider::setValue (double v)
{
    value = owner = value_rules::sanitise (v, lowest, highest);
    slider.setValue (value);
}

juce::Rectangle<int> LrSlider::getPreferredBounds() const
{
    const auto s = StSize::scaled (1.0);
    return { (int) std::ceil (228.0f * s), (int) std::ceil (60.0f * s) };
}

void LrSlider::resized()
{
    const auto s = StSize::scaled (1.0);
    slider.setBounds (getLocalBounds());
    slider.setFrame ({ { 0, 0, 228.0f * s, 60.0f * s }, false });
    slider.setThumb ({ "assets/images/phase control_fader.png", { 34.0f * s, 44.0f * s } });
}

void LrSlider::paint (juce::Graphics& g)
{
    const auto s = StSize::scaled (1.0);
    const auto family = interfaceFontFamily();
    // In design units: the scale is applied at each use, for the font and the caption boxes alike.
    const auto size = family == fonts::sourceHanSansCN ? 24.0f : 28.0f;
    const TextStyle caption { juce::Colour (palette::paleText), size * s, family };
    drawText (g, tr ("L"), caption, { 4 * s, 9 * s, 28 * s, size * s }, juce::Justification::centredTop);
    drawText (g, tr ("R"), caption, { 195 * s, 9 * s, 28 * s, size * s }, juce::Justification::centredTop);
    asset_image::draw (g, "assets/images/phase control_fader bg.png", { 40 * s, 15 * s, 150 * s, 20 * s });
    // The centre marks lie at the upper and lower edges of the background's 15 to 35 band. The
    // slider is a child, so it paints after all this and over it.
    asset_image::draw (g, "assets/images/in ch_btn_module_lr_slider_mid.png", { 112 * s, 4 * s, 2 * s, 12 * s });
    asset_image::draw (g, "assets/images/in ch_btn_module_lr_slider_mid.png", { 112 * s, 35 * s, 2 * s, 12 * s });
}
