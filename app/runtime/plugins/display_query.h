#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace plugins
{
// One screen of the desktop, in logical pixels.
struct DisplayInfo
{
    juce::Rectangle<int> bounds;   // the whole screen
    juce::Rectangle<int> workArea; // the screen less panels and docks
    double scale = 1.0;            // physical pixels per logical pixel
    bool isPrimary = false;
};

// The screens of the desktop. Message thread only.
class DisplayQuery
{
public:
    static constexpr const char* pluginName = "DisplayQueryPlugin";

    virtual ~DisplayQuery() = default;

    // Every screen, the primary one first; empty without a display.
    virtual std::vector<DisplayInfo> displays() const = 0;

    // The primary screen, or none without a display.
    virtual std::optional<DisplayInfo> primaryDisplay() const = 0;
};
} // namespace plugins
