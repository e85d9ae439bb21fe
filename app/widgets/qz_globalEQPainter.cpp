/*
 * Builds the response curve afresh from the bands on each call and strokes it, keeping only the
 * canvas size and the stroke.
 */
#include "widgets/qz_globalEQPainter.h"

#include "style/ui_scale.h"

namespace
{
float scaled (double design) { return static_cast<float> (design * uiScale); }
} // namespace

// The scale is read once here, so a change of uiScale needs a new painter.
QZGlobalEQPainter::QZGlobalEQPainter() : QZGlobalEQPainter (scaled (550 * 0.942), scaled (312 * 0.85), scaled (2)) {}

QZGlobalEQPainter::QZGlobalEQPainter (float w, float h, float strokeWidth)
    : width (w), height (h), stroke (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
{
}

juce::Path QZGlobalEQPainter::curve (const global_eq::EqBands& bands) const
{
    return global_eq::curvePath (global_eq::curveSegments (global_eq::summedResponse (bands), width, height));
}

void QZGlobalEQPainter::paint (juce::Graphics& g, const global_eq::EqBands& bands) const
{
    g.setColour (juce::Colour (strokeColour));
    g.strokePath (curve (bands), stroke);
}
