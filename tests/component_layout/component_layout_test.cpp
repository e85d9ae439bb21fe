// The layout walker on a headless tree: which components show, where, cut to their parents, and
// the parts that a component names itself.
#include "utils/component_layout.h"

#include <gtest/gtest.h>

namespace
{
// A component that draws two controls of its own and names a third that has no ID.
struct TwoButtons : juce::Component, LayoutTargets
{
    std::vector<LayoutTarget> layoutTargets() const override
    {
        return { { "pair.left", { 0, 0, 20, 10 } }, { "pair.right", { 30, 0, 20, 10 } }, { "", { 0, 0, 5, 5 } } };
    }
};

struct Tree
{
    juce::Component root, panel, hiddenPanel, inHidden, shown, clipped, outside, unnamed, named;
    TwoButtons pair;

    Tree()
    {
        root.setBounds (0, 0, 200, 100);
        root.setVisible (true);
        add (root, panel, "panel", { 50, 20, 100, 60 });
        add (panel, shown, "panel.shown", { 10, 10, 20, 20 });
        add (panel, clipped, "panel.clipped", { 90, 50, 40, 40 });   // runs out of the panel
        add (panel, outside, "panel.outside", { 120, 0, 10, 10 });   // wholly outside it
        add (panel, unnamed, "", { 40, 10, 30, 30 });
        add (unnamed, named, "deep", { 5, 5, 10, 10 });               // under a component without an ID
        add (panel, pair, "", { 70, 0, 50, 10 });                     // its right part runs out
        add (root, hiddenPanel, "hidden", { 0, 0, 40, 40 });
        add (hiddenPanel, inHidden, "hidden.child", { 0, 0, 10, 10 });
        hiddenPanel.setVisible (false);
    }

    static void add (juce::Component& parent, juce::Component& child, const juce::String& id, juce::Rectangle<int> bounds)
    {
        child.setComponentID (id);
        child.setBounds (bounds);
        parent.addAndMakeVisible (child);
    }
};

std::map<juce::String, juce::Rectangle<int>> byId (const std::vector<LayoutTarget>& targets)
{
    std::map<juce::String, juce::Rectangle<int>> found;
    for (const auto& t : targets)
        EXPECT_TRUE (found.emplace (t.id, t.bounds).second) << t.id;
    return found;
}

TEST (ComponentLayout, ListsWhatShowsRelativeToTheRootCutToItsParents)
{
    Tree tree;
    const std::map<juce::String, juce::Rectangle<int>> expected {
        { "panel", { 50, 20, 100, 60 } },
        { "panel.shown", { 60, 30, 20, 20 } },
        { "panel.clipped", { 140, 70, 10, 10 } },
        { "deep", { 95, 35, 10, 10 } },
        { "pair.left", { 120, 20, 20, 10 } }, // pair.right lies just outside the panel
    };
    auto found = byId (collectLayout (tree.root));
    EXPECT_EQ (found, expected);

    // the panel made narrower: the clipped control goes, the pair's left part is cut
    tree.panel.setSize (80, 60);
    found = byId (collectLayout (tree.root));
    EXPECT_FALSE (found.count ("panel.clipped"));
    EXPECT_EQ (found["pair.left"], juce::Rectangle<int> (120, 20, 10, 10));

    // shown again, the hidden panel and its child appear; in the root's painting order
    tree.hiddenPanel.setVisible (true);
    const auto targets = collectLayout (tree.root);
    ASSERT_GE (targets.size(), 2u);
    EXPECT_EQ (targets[targets.size() - 2].id, "hidden");
    EXPECT_EQ (targets.back().id, "hidden.child");
}

TEST (ComponentLayout, FindsOneTargetByItsId)
{
    Tree tree;
    const auto deep = findLayoutTarget (tree.root, "deep");
    ASSERT_TRUE (deep.has_value());
    EXPECT_EQ (deep->bounds, juce::Rectangle<int> (95, 35, 10, 10));
    EXPECT_FALSE (findLayoutTarget (tree.root, "hidden.child").has_value());
    EXPECT_FALSE (findLayoutTarget (tree.root, "").has_value());
    EXPECT_FALSE (findLayoutTarget (tree.root, "nothing").has_value());

    tree.root.setVisible (false);
    EXPECT_TRUE (collectLayout (tree.root).empty());
}
} // namespace
