/*
 * Runs X11 command-line tools and turns their text into ids, rectangles and state names. Failed
 * tools yield empty text, which the parsers turn into 0, an empty rectangle or false.
 */
#include "x11_tools.h"

#include "message_loop.h"
#include "tool_run.h"

namespace x11_tools
{
juce::String run (const juce::StringArray& arguments)
{
    const auto result = testing_support::runTool (arguments, false);
    return result.exitCode == 0 ? result.output : juce::String();
}

unsigned long windowId (juce::Component& window)
{
    auto* peer = window.getPeer();
    return peer == nullptr ? 0 : (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
}

unsigned long waitForWindow (pid_t pid, const juce::String& titlePattern, std::chrono::milliseconds limit)
{
    unsigned long id = 0;
    testing_support::pumpUntil ([&] {
        const auto found = run ({ "xdotool", "search", "--onlyvisible", "--pid", juce::String (pid), "--name", titlePattern });
        // xdotool prints one id per line and the first is taken. Empty output converts to 0, which
        // keeps the polling going.
        id = (unsigned long) found.upToFirstOccurrenceOf ("\n", false, false).getLargeIntValue();
        return id != 0;
    }, limit);
    return id;
}

juce::Rectangle<int> screenFrame (unsigned long window)
{
    const auto info = run ({ "xwininfo", "-id", juce::String (window) });
    const auto field = [&info] (const char* name) {
        return info.fromFirstOccurrenceOf (name, false, false).upToFirstOccurrenceOf ("\n", false, false).trim().getIntValue();
    };
    // Without this, missing fields would each read as 0 and hide that the tool had failed.
    if (info.isEmpty())
        return {};
    return { field ("Absolute upper-left X:"), field ("Absolute upper-left Y:"), field ("Width:"), field ("Height:") };
}

bool hasWindowState (unsigned long window, const juce::String& state)
{
    const auto output = run ({ "xprop", "-id", juce::String (window), "_NET_WM_STATE" });
    juce::StringArray names;
    names.addTokens (output.fromFirstOccurrenceOf ("=", false, false), ",", {});
    // The names are separated by ", ", so without trimming every name after the first would keep a
    // leading space and never match.
    names.trim();
    return names.contains (state);
}
} // namespace x11_tools
