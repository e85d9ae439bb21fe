// JUCE's X11 classes are declared only with this switch on.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "plugins/x11_size_hints.h"

#include "plugins/juce_x_display.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace runner
{
namespace
{
// JUCE sets WM_NORMAL_HINTS through its table of X11 functions; while a window is kept, the
// table's entry is ours, and hands every other window's hints on unchanged.
juce::X11Symbols::XSetWMNormalHints juceSetter = nullptr;
// Not owned: each object enters itself on construction and leaves on destruction. While there is
// an entry, juceSetter holds the function that JUCE's table had before.
std::vector<X11SizeHints*> kept;

void fill (XSizeHints& size, const FrameSizeHints& hints)
{
    size = {};
    size.flags = USPosition | USSize | PMinSize | PMaxSize | PBaseSize;
    size.x = hints.frame.getX();
    size.y = hints.frame.getY();
    size.width = hints.frame.getWidth();
    size.height = hints.frame.getHeight();
    size.min_width = hints.minimum.width;
    size.min_height = hints.minimum.height;
    size.max_width = hints.maximum.width;
    size.max_height = hints.maximum.height;
    size.base_width = hints.base.width;
    size.base_height = hints.base.height;
    // A height of 0 means no aspect, and the flag stays off. Otherwise the pairs are fractions: 16
    // by 9 in both fixes the ratio, while different ones give a range.
    if (hints.minimumAspect.height > 0 && hints.maximumAspect.height > 0)
    {
        size.flags |= PAspect;
        size.min_aspect.x = hints.minimumAspect.width;
        size.min_aspect.y = hints.minimumAspect.height;
        size.max_aspect.x = hints.maximumAspect.width;
        size.max_aspect.y = hints.maximumAspect.height;
    }
}

// Stands in JUCE's function table. The native window is looked up at each call, because a
// component can get a new peer. A kept component without a peer counts as 0 and so matches no real
// window. For a match, JUCE's own values are dropped whole.
void setNormalHints (::Display* display, ::Window id, XSizeHints* juceHints)
{
    const auto keeper = std::find_if (kept.begin(), kept.end(), [id] (auto* k) { return k->nativeWindow() == id; });
    if (keeper == kept.end() || juceHints == nullptr)
    {
        juceSetter (display, id, juceHints);
        return;
    }
    XSizeHints size;
    fill (size, (*keeper)->current());
    juceSetter (display, id, &size);
}
} // namespace

X11SizeHints::X11SizeHints (juce::Component& windowToKeep, std::function<FrameSizeHints()> hintsNow)
    : window (windowToKeep), hints (std::move (hintsNow))
{
    auto* symbols = juce::X11Symbols::getInstanceWithoutCreating();
    if (symbols == nullptr)
        return;
    // Only the first object swaps the entry. A second swap would store setNormalHints in
    // juceSetter, and it would then call itself without end.
    if (kept.empty())
        juceSetter = std::exchange (symbols->xSetWMNormalHints, &setNormalHints);
    kept.push_back (this);
}

X11SizeHints::~X11SizeHints()
{
    const auto found = std::find (kept.begin(), kept.end(), this);
    if (found == kept.end())
        return;
    kept.erase (found);
    // The last object to leave puts JUCE's function back.
    if (auto* symbols = juce::X11Symbols::getInstanceWithoutCreating(); symbols != nullptr && kept.empty())
        symbols->xSetWMNormalHints = std::exchange (juceSetter, nullptr);
}

unsigned long X11SizeHints::nativeWindow() const
{
    auto* peer = window.getPeer();
    return peer == nullptr ? 0 : (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
}

bool X11SizeHints::update()
{
    const auto id = nativeWindow();
    if (id == 0 || juceSetter == nullptr)
        return false;
    // Calls JUCE's function directly, as the hints are already at hand and need no lookup by
    // window.
    return onJuceDisplay ([&] (::Display* display) {
        XSizeHints size;
        fill (size, hints());
        juceSetter (display, id, &size);
    });
}
} // namespace runner
