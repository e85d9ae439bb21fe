/*
 * Ties one EqFaderModel to an ImageSlider and a ValueBox: the model holds the value, the two
 * widgets show it. A drag, a double-click, typed text or the wheel goes to the model first, then
 * refresh() copies the result to both widgets, and last report() passes it to the owner. setValue
 * and setParameter stop at refresh(), so the owner's own updates are not echoed back. Geometry is
 * kept in design units and multiplied by the current scale whenever it is needed.
 */
#include "widgets/eq_fader_control.h"

#include "widgets/asset_image.h"
#include "widgets/fader_wiring.h"
#include "widgets/value_rules.h"

#include <cmath>

TrackRect EqTrackShape::preferredRect (const TrackFrame& frame, float scale) const
{
    return centredTrack (frame, length * scale, 6.0f * scale * scale);
}

void EqTrackShape::paint (juce::Graphics& g, const TrackRect& track, float thumbX, juce::Colour active)
{
    // Written as a negated test so that a NaN thickness is turned away together with zero and
    // negative ones.
    const auto t = track.thickness();
    if (! (t > 0))
        return;
    g.setColour (active);
    // A thumb left of the track would give a negative width; the max makes the fill empty instead.
    g.fillRoundedRectangle (juce::Rectangle<float>::leftTopRightBottom (track.left, track.top, std::max (track.left, thumbX), track.bottom), t);
}

EqFaderControl::EqFaderControl (const Design& d, EqFaderModel::Kind kind, double value, double min, double max,
                                double defaultValue)
    : design (d),
      model (kind, value, min, max, defaultValue),
      slider ([this] (const TrackFrame& f) { return design.track.preferredRect (f, StSize::scaled (1.0)); },
              [this] (juce::Graphics& g, const TrackFrame&, const TrackRect& track, float thumbX) {
                  EqTrackShape::paint (g, track, thumbX, activeTrackColour);
              })
{
    slider.setRange (model.minimum(), model.maximum());
    // The handlers keep references to these members, so this object must stay at one address while
    // they can run.
    fader_wiring::connect (model, slider, box, activeTrackColour, [this] { refresh(); },
                           [this] (std::optional<double> v, DragId drag) { report (v, drag); });
    if (design.valueBackground != nullptr)
        box.setBackground (design.valueBackground);
    box.onFocusGained = [this] { report (model.focusGained()); };
    addAndMakeVisible (slider);
    addAndMakeVisible (box);
    refresh();
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

void EqFaderControl::setValue (double value)
{
    model.setOwnerValue (value);
    refresh();
}

void EqFaderControl::setParameter (double min, double max, double defaultValue)
{
    model.setRange (min, max, defaultValue);
    // Must follow setRange, because the value is clamped against the new limits.
    model.setOwnerValue (model.ownerValue());
    slider.setRange (model.minimum(), model.maximum());
    refresh();
}

juce::Rectangle<int> EqFaderControl::getPreferredBounds() const
{
    const auto s = StSize::scaled (1.0);
    // Rounded up so that a fraction of a pixel is not cut off: 52 x 212 at scale 1.1 is 57.2 x
    // 233.2 and gives 58 x 234.
    return { (int) std::ceil (design.width * s), (int) std::ceil (design.height * s) };
}

juce::Rectangle<float> EqFaderControl::scaled (juce::Rectangle<float> r) const
{
    const auto s = StSize::scaled (1.0);
    return { r.getX() * s, r.getY() * s, r.getWidth() * s, r.getHeight() * s };
}

void EqFaderControl::resized()
{
    const auto s = StSize::scaled (1.0);
    slider.setBounds (getLocalBounds());
    slider.setFrame ({ scaled (design.faderBox), true });
    slider.setThumb ({ design.thumb, { 44.0f * s, 48.0f * s } });
    box.setLook (design.textStyle());
    box.setBounds (scaled (design.valueBox).getSmallestIntegerContainer());
}

void EqFaderControl::paint (juce::Graphics& g)
{
    const auto fader = scaled (design.faderBox);
    asset_image::draw (g, design.background, fader);
    asset_image::draw (g, design.overlay, fader);
}

void EqFaderControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Without hover the model returns nullopt and keeps its value.
    const auto reported = model.wheel (value_rules::wheelPixels (wheel.deltaY), hover.isOver (e));
    refresh();
    report (reported);
}

void EqFaderControl::refresh()
{
    slider.setValue (model.value());
    box.setShownText (model.shownText());
}
