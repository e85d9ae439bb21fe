#include "pages/connect/console/console_section.h"

namespace
{
// Whether `c` and every component above it up to the console is visible.
bool shownInConsole (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        if (dynamic_cast<const ConsoleRoot*> (c) != nullptr)
            return true;
    }
    return true;
}
} // namespace

bool ConsoleRoot::takesAction (const juce::Component& control) const
{
    return isParentOf (&control) && shownInConsole (control);
}

bool ConsoleSection::isConsoleShown() const { return shownInConsole (*this); }
