/*
 * Starts hidden; while visible it fills its bounds with one colour, the corner radius scaled at
 * each paint.
 */
#include "widgets/cover.h"

#include "style/size.h"

Cover::Cover (juce::Colour c, float cornerRadius) : colour (c), radius (cornerRadius)
{
    // The cover takes clicks for itself; it has no children.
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
    g.setColour (colour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), StSize::scaled (radius));
}
