/*
 * Draws the rounded button and turns a press and a release that both lie inside its bounds into
 * one onPress call; mouseDown stores the first half of that pair in pressedInside, and mouseUp
 * consumes it.
 */
#include "widgets/update_button.h"

#include "resource/messages.h"
#include "style/palette.h"
#include "style/text.h"

namespace
{
const juce::Colour boxColour (palette::raised), textColour (palette::light);
constexpr double corner = 8;
} // namespace

UpdateButton::UpdateButton()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void UpdateButton::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (boxColour);
    g.fillRoundedRectangle (area, StSize::scaled (corner));
    const TextStyle style { textColour, StSize::medium(), interfaceFontFamily() };
    drawText (g, tr ("Update"), style, area.withSizeKeepingCentre (area.getWidth(), style.fontSize),
              juce::Justification::centred, 1);
}

void UpdateButton::mouseDown (const juce::MouseEvent& e)
{
    pressedInside = getLocalBounds().toFloat().contains (e.position);
}

void UpdateButton::mouseUp (const juce::MouseEvent& e)
{
    const bool click = pressedInside && getLocalBounds().toFloat().contains (e.position);
    // Cleared whatever the outcome, so one press counts for one release at most. The enabled state
    // is read at the release: a button disabled while held down reports nothing.
    pressedInside = false;
    if (click && isEnabled() && onPress)
        onPress();
}
