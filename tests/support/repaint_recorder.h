// Records the areas that a component and everything inside it ask to have repainted, in the
// component's coordinates, for as long as the recorder lives. Meanwhile the component paints
// nothing (its painting goes through the recorder). Header only. Message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
class RepaintRecorder
{
public:
    explicit RepaintRecorder (juce::Component& c) : component (c)
    {
        component.setCachedComponentImage (new Image (*this));
        recorded.clear(); // installing repaints the whole component once
    }

    ~RepaintRecorder() { component.setCachedComponentImage (nullptr); }

    RepaintRecorder (const RepaintRecorder&) = delete;
    RepaintRecorder& operator= (const RepaintRecorder&) = delete;

    const juce::RectangleList<int>& areas() const noexcept { return recorded; }
    void clear() { recorded.clear(); }

    // The recorded area outside `allowed`.
    juce::RectangleList<int> outside (const juce::RectangleList<int>& allowed) const
    {
        auto rest = recorded;
        rest.subtract (allowed);
        return rest;
    }

private:
    struct Image : juce::CachedComponentImage
    {
        explicit Image (RepaintRecorder& r) : recorder (r) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            recorder.recorded.add (recorder.component.getLocalBounds());
            return true;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            recorder.recorded.add (area);
            return true;
        }
        void releaseResources() override {}
        RepaintRecorder& recorder;
    };

    juce::Component& component;
    juce::RectangleList<int> recorded;
};
} // namespace testing_support
