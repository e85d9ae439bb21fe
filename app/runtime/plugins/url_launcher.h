#pragma once

#include <juce_core/juce_core.h>

namespace plugins
{
// Opens web pages and e-mail links in the user's desktop applications. Only absolute http and
// https addresses and mailto: links are opened; anything else is refused. Message thread only.
class UrlLauncher
{
public:
    static constexpr const char* pluginName = "UrlLauncherPlugin";

    virtual ~UrlLauncher() = default;

    // Whether `url` would be opened.
    virtual bool canLaunch (const juce::String& url) const = 0;

    // Hands `url` to the desktop; false when it is refused or the desktop could not be asked.
    // Returns without waiting for the page to open.
    virtual bool launch (const juce::String& url) = 0;
};
} // namespace plugins
