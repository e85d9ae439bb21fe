/*
 * Strokes one arc of the ellipse that fits a box, from the fields set beforehand by the owner.
 */
#include "widgets/arc_progress_indicator_painter.h"

#include <cmath>

void ArcProgressIndicatorPainter::paint (juce::Graphics& g, juce::Rectangle<float> box, float scale) const
{
    // Without this test a NaN or infinite angle would end up in the path's coordinates.
    if (box.isEmpty() || ! std::isfinite (startAngle) || ! std::isfinite (sweepAngle) || sweepAngle == 0)
        return;
    juce::Path arc;
    arc.addCentredArc (box.getCentreX(), box.getCentreY(), box.getWidth() / 2, box.getHeight() / 2, 0.0f,
                       (float) startAngle, (float) (startAngle + sweepAngle), true);
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (4.0f * scale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
