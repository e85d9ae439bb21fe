#include "pages/connect/console/console_section.h"

bool ConsoleSection::isConsoleShown() const
{
    for (auto* c = static_cast<const juce::Component*> (this); c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        if (dynamic_cast<const ConsoleRoot*> (c) != nullptr)
            return true;
    }
    return true;
}
