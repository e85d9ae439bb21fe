/*
 * Lays out and draws a knob whose geometry comes from sendKnobLayout. resized, paint and bodyArea
 * each ask for the layout at the current width, so the value box, the drawing and the drag area
 * follow the same numbers. The drag, the wheel and the typing are left to RotaryKnob.
 */
#include "widgets/send_knob.h"

#include "style/palette.h"
#include "widgets/arc_progress_indicator_painter.h"
#include "widgets/asset_image.h"

#include "resource/messages.h"
#include "style/text.h"

#include <cmath>

SendKnob::SendKnob (double value) : RotaryKnob (value, 0.0, 100.0, 100.0)
{
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

juce::Rectangle<int> SendKnob::getPreferredBounds() const
{
    // The preferred size is the layout at a width of 130 design units, rounded up so that no
    // fraction of a pixel is cut off.
    const auto l = knob_geometry::sendKnobLayout (130.0f * StSize::scaled (1.0), StSize::scaled (1.0));
    return { (int) std::ceil (l.body.getWidth()), (int) std::ceil (l.height) };
}

knob_geometry::SendKnobLayout SendKnob::layout() const
{
    return knob_geometry::sendKnobLayout ((float) getWidth(), StSize::scaled (1.0));
}

juce::Rectangle<float> SendKnob::bodyArea() const { return layout().body; }

void SendKnob::resized()
{
    const auto l = layout();
    box.setLook (StandardTextStyle::supersmall());
    // The box covers the number; while typing, the field is as wide as the face.
    const auto area = l.number.getUnion (l.field).getSmallestIntegerContainer();
    box.setBounds (area);
    // The field area is relative to the box: a field at (10, 42) in a box at (10, 40) is passed as
    // (0, 2).
    box.setFieldArea (l.field.getSmallestIntegerContainer() - area.getPosition());
}

void SendKnob::paint (juce::Graphics& g)
{
    const auto s = StSize::scaled (1.0);
    const auto l = layout();
    asset_image::draw (g, "assets/images/in ch_knob bg_send.png", l.face);
    ArcProgressIndicatorPainter { juce::Colour (palette::light), knob_geometry::arcStartAngle(),
                                  knob_geometry::arcSweepAngle (model.fraction()) }
        .paint (g, l.arc, s);
    asset_image::draw (g, "assets/images/dot.png", l.leftDot);
    asset_image::draw (g, "assets/images/dot.png", l.rightDot);
    drawText (g, tr ("SEND"), { juce::Colour (palette::dimText), 28.0f * s, interfaceFontFamily() }, l.caption,
              juce::Justification::centredTop);
}
