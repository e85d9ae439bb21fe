/*
 * Draws through the painter it was given and runs onTap, if set, when the mouse is released inside
 * the button's bounds.
 */
#include "pages/insert_effect/panel_button.h"

#include "runtime/action_scope.h"

PanelButton::PanelButton (Painter p) : painter (std::move (p)) {}

void PanelButton::setOn (bool on)
{
    if (on == shown)
        return;
    shown = on;
    repaint();
}

void PanelButton::paint (juce::Graphics& g) { painter (g, getLocalBounds().toFloat(), shown); }

void PanelButton::mouseUp (const juce::MouseEvent& e)
{
    if (onTap && getLocalBounds().toFloat().contains (e.position))
        runtime::runAction (*this, onTap);
}
