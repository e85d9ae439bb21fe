#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "style/palette.h"

#include <optional>

// A translucent rounded box over a control that is switched off: it dims what lies under it and
// takes every pointer event in its area (presses, drags, the wheel), so nothing under it can be
// changed. Shown while its module or switch is off. Message thread only.
class Cover : public juce::Component
{
public:
    static constexpr juce::uint32 grey = palette::raisedAt50; // the panel grey at half opacity: an effect editor
    static constexpr juce::uint32 dark = palette::panelAt50; // the dark panel at half opacity: the whole reverb panel

    enum class Border
    {
        none,
        panel // the section panel's thin black border
    };
    // In place of a flat colour: a strip panel's dark vertical gradient at half opacity (a pan slider).
    struct StripPanel
    {
    };

    // The corner radius is in design units (times uiScale when drawn).
    explicit Cover (juce::Colour colour, float cornerRadius = 4.0f, Border border = Border::none);
    Cover (StripPanel, float cornerRadius);

    // Shows or hides the cover; nothing when it is so already.
    void setCovering (bool covering);

    void paint (juce::Graphics& g) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void mouseMagnify (const juce::MouseEvent&, float) override {}

private:
    Cover (std::optional<juce::Colour> colour, float cornerRadius, Border border);

    std::optional<juce::Colour> colour; // none: the strip panel's gradient
    float radius;
    Border border;
};
