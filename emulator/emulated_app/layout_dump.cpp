/*
 * Turns the controls of the main window into text lines with their place and size. layoutLines
 * looks up the window, derives one scale from the desktop's and the native peer's factors, and has
 * layoutLine scale and format each collected target. With no window on screen, or no peer, there
 * are no lines.
 */
#include "layout_dump.h"

#include <cmath>

#include "main_ui_window.h"
#include "utils/component_layout.h"

namespace emulated_app
{
namespace
{
juce::Component* showingMainWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<runner::MainUiWindow*> (desktop.getComponent (i)); window != nullptr && window->isShowing())
            return window;
    return nullptr;
}
} // namespace

std::string layoutLine (long long time, const LayoutTarget& target, double scale)
{
    if (! std::isfinite (scale) || scale <= 0.0)
        scale = 1.0;
    // Scaled in floating point and rounded once, each value by itself: at scale 1.25, x 11 becomes
    // 13.75 and then 14, and width 33 becomes 41.25 and then 41.
    const auto area = (target.bounds.toDouble() * scale).toNearestInt();
    return std::to_string (time) + " layout - " + target.id.toStdString() + ' ' + std::to_string (area.getX()) + ' '
           + std::to_string (area.getY()) + ' ' + std::to_string (area.getWidth()) + ' ' + std::to_string (area.getHeight());
}

std::vector<std::string> layoutLines (long long time)
{
    auto* window = showingMainWindow();
    auto* peer = window != nullptr ? window->getPeer() : nullptr;
    if (peer == nullptr)
        return {};
    // the window's logical pixels to its X window's: the desktop's scale, then the display's
    const auto scale = static_cast<double> (window->getDesktopScaleFactor()) * peer->getPlatformScaleFactor();
    std::vector<std::string> lines;
    for (const auto& target : collectLayout (*window))
        lines.push_back (layoutLine (time, target, scale));
    return lines;
}
} // namespace emulated_app
