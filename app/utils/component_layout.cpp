#include "utils/component_layout.h"

namespace
{
// `component` and its children, each cut to `shownArea`, the part of `root` in which its parent
// is showing.
void collect (juce::Component& root, juce::Component& component, juce::Rectangle<int> shownArea,
              std::vector<LayoutTarget>& targets)
{
    if (! component.isVisible())
        return;
    const auto shown = root.getLocalArea (&component, component.getLocalBounds()).getIntersection (shownArea);
    if (shown.isEmpty())
        return; // its children lie inside it: none of them shows either

    if (component.getComponentID().isNotEmpty())
        targets.push_back ({ component.getComponentID(), shown });
    if (const auto* parts = dynamic_cast<const LayoutTargets*> (&component))
        for (const auto& part : parts->layoutTargets())
        {
            const auto area = root.getLocalArea (&component, part.bounds).getIntersection (shown);
            if (part.id.isNotEmpty() && ! area.isEmpty())
                targets.push_back ({ part.id, area });
        }
    for (auto* child : component.getChildren())
        collect (root, *child, shown, targets);
}
} // namespace

std::vector<LayoutTarget> collectLayout (juce::Component& root)
{
    std::vector<LayoutTarget> targets;
    collect (root, root, root.getLocalBounds(), targets);
    return targets;
}

std::optional<LayoutTarget> findLayoutTarget (juce::Component& root, const juce::String& id)
{
    for (auto& target : collectLayout (root))
        if (target.id == id)
            return target;
    return std::nullopt;
}
