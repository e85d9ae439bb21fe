#pragma once

// Paints the curve of the three-band EQ: the summed response of its bands, in light grey, on a
// canvas of 518.1 x 265.2 design units from the origin of the graphics it is given (not clipped).
// UI thread (it reads uiScale when made).

#include <juce_graphics/juce_graphics.h>

#include "style/palette.h"
#include "widgets/global_eq/eq_curve.h"

class QZGlobalEQPainter
{
public:
    static constexpr juce::uint32 strokeColour = palette::light;

    // The canvas at the current uiScale.
    QZGlobalEQPainter();
    QZGlobalEQPainter (float width, float height, float strokeWidth);

    float getWidth() const noexcept { return width; }
    float getHeight() const noexcept { return height; }

    juce::Path curve (const global_eq::EqBands& bands) const;
    void paint (juce::Graphics& g, const global_eq::EqBands& bands) const;

private:
    float width, height;
    juce::PathStrokeType stroke;
};
