#pragma once

#include <juce_core/juce_core.h>

namespace runner
{
// Whether the desktop may be asked to open `url`: an absolute http:// or https:// address with a
// host, or a mailto: link with something after the colon; never a text with a control character.
bool isLaunchableUrl (const juce::String& url);
} // namespace runner
