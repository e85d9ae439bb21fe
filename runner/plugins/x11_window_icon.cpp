/*
 * Flattens the icons into one array and writes it to the window's property over JUCE's own X
 * connection, replacing the icons set there before.
 */
#include "plugins/x11_window_icon.h"

#include "plugins/juce_x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace runner
{
// Images follow each other without a separator, so a reader finds the next one from width times
// height. Icons of 16 and 24 pixels square give 2 + 256 + 2 + 576 = 836 entries.
std::vector<unsigned long> netWmIconData (const std::vector<juce::Image>& icons)
{
    std::vector<unsigned long> data;
    for (const auto& icon : icons)
    {
        if (! icon.isValid())
            continue;
        data.push_back ((unsigned long) icon.getWidth());
        data.push_back ((unsigned long) icon.getHeight());
        const juce::Image::BitmapData pixels (icon, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < icon.getHeight(); ++y)
            for (int x = 0; x < icon.getWidth(); ++x)
                data.push_back ((unsigned long) pixels.getPixelColour (x, y).getARGB());
    }
    return data;
}

bool setWindowIcons (juce::Component& window, const std::vector<juce::Image>& icons)
{
    auto* peer = window.getPeer();
    if (peer == nullptr || peer->getNativeHandle() == nullptr)
        return false;
    const auto data = netWmIconData (icons);
    // Stops here so that an empty list does not wipe icons already set.
    if (data.empty())
        return false;
    const auto id = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    return onJuceDisplay ([&] (::Display* display) {
        // Format 32 data are C longs on the client's side, whatever their width.
        XChangeProperty (display, id, XInternAtom (display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (data.data()), (int) data.size());
    });
}
} // namespace runner
