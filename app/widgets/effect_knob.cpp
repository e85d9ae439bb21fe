/*
 * Sizes and draws a parameter knob from one calculated layout. layout() derives every rectangle
 * from the current width, the face size and whether there is a caption, and resized(), bodyArea()
 * and paint() all ask it anew, so the number box and the drawing agree. Painting goes from back to
 * front: caption, face image, value arc, pointer.
 */
#include "widgets/effect_knob.h"

#include "style/palette.h"
#include "widgets/arc_progress_indicator_painter.h"
#include "widgets/asset_image.h"

#include <cmath>

namespace
{
const juce::Colour markColour (palette::light);
}

Knob::Knob (double value, double min, double max, double defaultValue, std::optional<juce::String> caption,
            float width, float height)
    : RotaryKnob (value, min, max, defaultValue), label (std::move (caption)), faceWidth (width), faceHeight (height)
{
    box.setLook (StandardTextStyle::small1());
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

void Knob::setParameter (double min, double max, double defaultValue, std::optional<juce::String> caption)
{
    model.setRange (min, max, defaultValue);
    label = std::move (caption);
    // Called by hand because JUCE calls it only when the size changes, while gaining or losing a
    // caption changes the layout within the same bounds.
    resized();
    refresh();
}

void Knob::setFaceSize (float width, float height)
{
    faceWidth = width;
    faceHeight = height;
    resized();
    repaint();
}

juce::Rectangle<int> Knob::getPreferredBounds() const
{
    const auto s = StSize::scaled (1.0);
    // The wider of the face plus 10 and the caption wins, rounded up: a face of 80 gives 90, or
    // 105 with a caption 104.2 wide.
    auto width = faceWidth + 10.0f;
    if (label)
        width = std::max (width, textWidth (*label, StandardTextStyle::small()));
    return { (int) std::ceil (width), (int) std::ceil (knob_geometry::knobHeight (s, faceHeight, label.has_value())) };
}

knob_geometry::KnobLayout Knob::layout() const
{
    return knob_geometry::knobLayout ((float) getWidth(), StSize::scaled (1.0), faceWidth, faceHeight, label.has_value());
}

juce::Rectangle<float> Knob::bodyArea() const { return layout().body; }

void Knob::resized()
{
    box.setLook (StandardTextStyle::small1());
    box.setBounds (layout().number.getSmallestIntegerContainer());
}

void Knob::paint (juce::Graphics& g)
{
    const auto s = StSize::scaled (1.0);
    const auto l = layout();
    if (label)
        drawText (g, *label, StandardTextStyle::small(), l.label, juce::Justification::centred);

    asset_image::draw (g, "assets/images/effect_knob_bg.png", l.face);
    const auto fraction = model.fraction();
    ArcProgressIndicatorPainter { markColour, knob_geometry::arcStartAngle(), knob_geometry::arcSweepAngle (fraction) }
        .paint (g, l.arc, s);

    // The layout gives the pointer unturned; the value only sets the rotation about its pivot.
    const auto turn = juce::AffineTransform::rotation ((float) knob_geometry::pointerAngle (fraction),
                                                       l.pointerPivot.x, l.pointerPivot.y);
    juce::Path pointer;
    pointer.addRoundedRectangle (l.pointer, 4.0f * s);
    g.setColour (markColour);
    g.fillPath (pointer, turn);
}
