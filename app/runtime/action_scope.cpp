/*
 * Walks up from the control's parent to the nearest ActionScope, which can refuse the action and
 * is told once it ran.
 */
#include "runtime/action_scope.h"

namespace runtime
{
bool runAction (juce::Component& control, const std::function<void()>& action)
{
    for (auto* c = control.getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        auto* scope = dynamic_cast<ActionScope*> (c);
        if (scope == nullptr)
            continue;
        if (! scope->takesAction (control))
            return false;
        // The action may delete the scope too; the pointer then turns null and actionRan() is
        // skipped.
        const juce::Component::SafePointer<juce::Component> scopeAlive (c);
        if (action)
            action();
        if (scopeAlive != nullptr)
            scope->actionRan();
        return true;
    }
    if (action)
        action();
    return true;
}
} // namespace runtime
