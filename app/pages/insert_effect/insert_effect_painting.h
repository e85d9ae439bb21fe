#pragma once

// How the insert-effect panel draws its page and its buttons. Texts and images are read here, at
// paint time, so a language change shows at the next paint. Message thread (paint).

#include <juce_graphics/juce_graphics.h>

namespace insert_effect_painting
{
// The two background images of the page, fitted into the panel and centred (lower, then upper),
// the channel title and the dividing line.
void paintPage (juce::Graphics& g, juce::Rectangle<float> panel, bool micPage, float scale);
// A tab: its box (lit when it is the shown tab), the marker image and the label.
void paintTab (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, bool shown, float scale);
// The channel switch: the other channel's name.
void paintChannelSwitch (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name);
// Reset: the box, the icon and the translated "Reset".
void paintReset (juce::Graphics& g, juce::Rectangle<float> area, float scale);
} // namespace insert_effect_painting
