#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

// The maker's web pages behind the menu's "Read Manual" and "About", and how they are opened.
// The addresses are settings of the build (a Chinese page and one for every other language).
// Message thread only.
namespace help_links
{
// The manual and about pages for an interface language ("zh" gives the Chinese pages).
juce::String manualUrl (std::string_view language);
juce::String aboutUrl (std::string_view language);

// Asks the URL launcher plug-in whether it can open `url` and, if so, to open it. When it
// cannot (or there is no launcher), writes the error line "Unable to launch url:" and the address
// to the debug console and gives false; nothing is shown to the user.
bool launchUrl (const juce::String& url);

// The error line for an address that could not be opened.
juce::String launchError (const juce::String& url);
} // namespace help_links
