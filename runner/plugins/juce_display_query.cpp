/*
 * Reads the screens from JUCE's desktop at each call, without caching, and copies them into the
 * plug-in interface's own type.
 */
#include "plugins/juce_display_query.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace runner
{
namespace
{
plugins::DisplayInfo describe (const juce::Displays::Display& display)
{
    return { display.totalArea, display.userArea, display.scale, display.isMain };
}
} // namespace

std::vector<plugins::DisplayInfo> JuceDisplayQuery::displays() const
{
    std::vector<plugins::DisplayInfo> result;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        result.push_back (describe (display));
    // Moves the primary display to the front and keeps the others in order: A, B (primary), C
    // becomes B, A, C.
    std::stable_partition (result.begin(), result.end(), [] (const auto& d) { return d.isPrimary; });
    return result;
}

std::optional<plugins::DisplayInfo> JuceDisplayQuery::primaryDisplay() const
{
    if (const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return describe (*primary);
    return std::nullopt;
}
} // namespace runner
