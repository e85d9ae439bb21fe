#pragma once

// Records the repaints a component is asked for, its own and those of every component inside it
// (they pass through it on their way to the window), without changing how it is drawn: a cached
// image that keeps each invalidated area and paints the component as it paints itself. Removed
// again when the watch ends. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

namespace testing_support
{
class RepaintWatch
{
public:
    // Attaching the image repaints the component once; that request is not counted.
    explicit RepaintWatch (juce::Component& c) : component (c), image (new Image (c))
    {
        c.setCachedComponentImage (image);
        clear();
    }
    ~RepaintWatch() { component.setCachedComponentImage (nullptr); }
    RepaintWatch (const RepaintWatch&) = delete;
    RepaintWatch& operator= (const RepaintWatch&) = delete;

    // The areas asked for since the start or the last clear, in the component's coordinates.
    const std::vector<juce::Rectangle<int>>& areas() const noexcept { return image->areas; }
    void clear() { image->areas.clear(); }
    // How many times it was painted (into the window or a snapshot).
    int paints() const noexcept { return image->paints; }
    // How many of those ran its own paint: the area painted was not all under opaque components
    // inside it (over which it draws nothing, so it is skipped), as the component decides.
    int ownPaints() const noexcept { return image->ownPaints; }

    // How many of them lie inside none of the `allowed` boxes (in the component's coordinates).
    size_t outside (const std::vector<juce::Rectangle<int>>& allowed) const
    {
        return (size_t) std::count_if (areas().begin(), areas().end(), [&] (const juce::Rectangle<int>& a) {
            return std::none_of (allowed.begin(), allowed.end(), [&] (const juce::Rectangle<int>& box) { return box.contains (a); });
        });
    }

private:
    struct Image : juce::CachedComponentImage
    {
        explicit Image (juce::Component& c) : owner (c) {}
        void paint (juce::Graphics& g) override
        {
            ++paints;
            {
                juce::Graphics::ScopedSaveState saved (g);
                excludeOpaque (owner, g, {}, owner.getLocalBounds());
                if (! g.isClipEmpty())
                    ++ownPaints;
            }
            owner.paintEntireComponent (g, false);
        }
        // Takes out of the clip the opaque components inside `c`, which sits at `origin` and shows
        // within `limit` (both in the coordinates of g).
        static void excludeOpaque (const juce::Component& c, juce::Graphics& g, juce::Point<int> origin, juce::Rectangle<int> limit)
        {
            for (auto* child : c.getChildren())
            {
                if (! child->isVisible() || child->isTransformed())
                    continue;
                const auto box = (child->getBounds() + origin).getIntersection (limit);
                if (box.isEmpty())
                    continue;
                if (child->isOpaque())
                    g.excludeClipRegion (box);
                else
                    excludeOpaque (*child, g, origin + child->getPosition(), box);
            }
        }
        bool invalidateAll() override
        {
            areas.push_back (owner.getLocalBounds());
            return true;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            areas.push_back (area);
            return true;
        }
        void releaseResources() override {}

        juce::Component& owner;
        std::vector<juce::Rectangle<int>> areas;
        int paints = 0;
        int ownPaints = 0;
    };

    juce::Component& component;
    Image* image; // owned by the component while the watch lasts
};
} // namespace testing_support
