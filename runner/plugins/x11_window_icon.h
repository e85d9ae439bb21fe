#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace runner
{
// The _NET_WM_ICON data of `icons`: for each image its width, its height and its pixels row by
// row as non-premultiplied 0xAARRGGBB. Images that are not valid are left out.
std::vector<unsigned long> netWmIconData (const std::vector<juce::Image>& icons);

// Sets `window`'s _NET_WM_ICON to `icons`, the pictures that taskbars, window lists and task
// switchers show for it (each picks the size it needs). False without an X display, a native
// window or a valid image. Message thread only.
bool setWindowIcons (juce::Component& window, const std::vector<juce::Image>& icons);
} // namespace runner
