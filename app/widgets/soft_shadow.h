#pragma once

// Soft shadows of rounded boxes (dialog cards, the progress bar), blurred the way design tools
// give them: a blur radius r is a Gaussian of sigma = 0.57735 r + 0.5. The blurred masks are
// made once per size and kept. Message thread only.

#include <juce_graphics/juce_graphics.h>

namespace soft_shadow
{
// Draws the shadow of `box` (corner radius `corner`) moved by `offset`, in `colour`, blurred by
// `blurRadius` pixels. Nothing for an empty or non-finite box.
void draw (juce::Graphics& g, juce::Rectangle<float> box, float corner, juce::Colour colour,
           juce::Point<float> offset, float blurRadius);

// How far the shadow of a blur radius reaches beyond its box.
float reach (float blurRadius) noexcept;
}
