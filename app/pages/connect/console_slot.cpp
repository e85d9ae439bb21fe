/*
 * Paints a plain rounded panel for a section and lets mouse clicks pass through.
 */
#include "pages/connect/console_slot.h"

#include "style/size.h"

ConsoleSlot::ConsoleSlot (const juce::String& sectionName) : ConsoleSection (sectionName)
{
    setInterceptsMouseClicks (false, false);
}

void ConsoleSlot::paint (juce::Graphics& g)
{
    // The half-pixel inset keeps the 1-pixel outline, centred on its path, inside the bounds.
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    const auto radius = StSize::scaled (4);
    g.setColour (juce::Colour (0xFF232425));
    g.fillRoundedRectangle (area, radius);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (area, radius, 1.0f);
}
