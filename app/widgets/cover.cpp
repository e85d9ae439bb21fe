/*
 * Paints a rounded veil and takes the pointer events while visible; it starts hidden, so the
 * control below works until setCovering shows it.
 */
#include "widgets/cover.h"

#include "style/size.h"
#include "widgets/section_panel.h"

Cover::Cover (juce::Colour c, float cornerRadius, Border b) : Cover (std::optional<juce::Colour> (c), cornerRadius, b) {}

Cover::Cover (StripPanel, float cornerRadius) : Cover (std::nullopt, cornerRadius, Border::none) {}

Cover::Cover (std::optional<juce::Colour> c, float cornerRadius, Border b) : colour (c), radius (cornerRadius), border (b)
{
    setInterceptsMouseClicks (true, false);
    setVisible (false);
}

void Cover::setCovering (bool covering)
{
    if (covering != isVisible())
        setVisible (covering);
}

void Cover::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    // No colour marks the strip panel's variant. The flat fill scales the radius here, while
    // section_panel gets it in design units.
    if (colour)
    {
        g.setColour (*colour);
        g.fillRoundedRectangle (area, StSize::scaled (radius));
    }
    else
        section_panel::paintGradient (g, area, radius, 0.5f);
    if (border == Border::panel)
        section_panel::paintBorder (g, area, radius);
}
