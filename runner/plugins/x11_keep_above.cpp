/*
 * Sends one EWMH client message that adds or removes the keep-above state of a window. The message
 * travels over an X connection opened for this call and closed again before it returns, so nothing
 * is kept between calls.
 */
#include "plugins/x11_keep_above.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace runner
{
bool requestKeepAbove (juce::Component& window, bool above)
{
    auto* peer = window.getPeer();
    if (peer == nullptr || peer->getNativeHandle() == nullptr)
        return false;
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    constexpr long removeState = 0, addState = 1, fromApplication = 1;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    event.xclient.message_type = XInternAtom (display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = above ? addState : removeState;
    event.xclient.data.l[1] = (long) XInternAtom (display, "_NET_WM_STATE_ABOVE", False);
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = fromApplication;
    // Goes to the root window with the substructure masks, because that is where a window manager
    // listens for such requests.
    const auto sent = XSendEvent (display, DefaultRootWindow (display), False,
                                  SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XCloseDisplay (display); // flushes the request
    // True means only that the event was sent; the window manager may still ignore it.
    return sent != 0;
}
} // namespace runner
