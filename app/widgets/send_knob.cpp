#include "widgets/send_knob.h"

#include "widgets/arc_progress_indicator_painter.h"
#include "widgets/asset_image.h"

#include <cmath>

SendKnob::SendKnob (double value) : RotaryKnob (value, 0.0, 100.0, 100.0)
{
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

juce::Rectangle<int> SendKnob::getPreferredBounds() const
{
    const auto l = knob_geometry::sendKnobLayout (130.0f * control_text::scale(), control_text::scale());
    return { (int) std::ceil (l.body.getWidth()), (int) std::ceil (l.height) };
}

knob_geometry::SendKnobLayout SendKnob::layout() const
{
    return knob_geometry::sendKnobLayout ((float) getWidth(), control_text::scale());
}

juce::Rectangle<float> SendKnob::bodyArea() const { return layout().body; }

void SendKnob::resized()
{
    const auto l = layout();
    box.setLook (control_text::look (control_text::Style::supersmall));
    // The box covers the number; while typing, the field is as wide as the face.
    const auto area = l.number.getUnion (l.field).getSmallestIntegerContainer();
    box.setBounds (area);
    box.setFieldArea (l.field.getSmallestIntegerContainer() - area.getPosition());
}

void SendKnob::paint (juce::Graphics& g)
{
    const auto s = control_text::scale();
    const auto l = layout();
    asset_image::draw (g, "assets/images/in ch_knob bg_send.png", l.face);
    ArcProgressIndicatorPainter { juce::Colour (0xFFF5F7FA), knob_geometry::arcStartAngle(),
                                  knob_geometry::arcSweepAngle (model.fraction()) }
        .paint (g, l.arc, s);
    asset_image::draw (g, "assets/images/dot.png", l.leftDot);
    asset_image::draw (g, "assets/images/dot.png", l.rightDot);
    control_text::draw (g, control_text::translate ("SEND"), l.caption,
                        { control_text::captionFont (28.0f), juce::Colour (0xFF9DA1A6) });
}
