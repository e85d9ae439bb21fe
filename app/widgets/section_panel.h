#pragma once

#include <juce_graphics/juce_graphics.h>

#include "style/palette.h"

// The panel under a console section (a channel strip, the master section, the status bar): a dark
// vertical gradient in a rounded box with a thin black border. Sizes are in design units (times
// uiScale when drawn). Message thread (paint).
namespace section_panel
{
constexpr float cornerRadius = 4.0f;
constexpr float borderWidth = 1.0f;
constexpr juce::uint32 topColour = palette::sectionTop;
constexpr juce::uint32 bottomColour = palette::sectionBottom;

// The gradient and the border.
void paint (juce::Graphics& g, juce::Rectangle<float> area, float radius = cornerRadius);
// The gradient alone, at an opacity (a cover in the panel's colours).
void paintGradient (juce::Graphics& g, juce::Rectangle<float> area, float radius = cornerRadius, float opacity = 1.0f);
// The border alone (around a panel of another fill).
void paintBorder (juce::Graphics& g, juce::Rectangle<float> area, float radius = cornerRadius);
} // namespace section_panel
