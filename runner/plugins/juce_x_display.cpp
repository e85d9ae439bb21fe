// JUCE's X11 classes are declared only with this switch on; no other file of ours needs them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "plugins/juce_x_display.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace runner
{
bool onJuceDisplay (const std::function<void (_XDisplay* display)>& requests)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system == nullptr ? nullptr : system->getDisplay();
    if (display == nullptr)
        return false;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    requests (display);
    XFlush (display);
    return true;
}
} // namespace runner
