/*
 * Walks up the parents, failing at the first hidden component and stopping at the console.
 */
#include "pages/connect/console_section.h"

#include "pages/connect/console_screen.h"

bool ConsoleSection::isConsoleShown() const
{
    for (auto* c = static_cast<const juce::Component*> (this); c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        if (dynamic_cast<const ConsoleScreen*> (c) != nullptr)
            return true;
    }
    // A section outside any ConsoleScreen counts as shown.
    return true;
}
