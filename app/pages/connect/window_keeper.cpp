/*
 * Turns window events into delayed work on three one-shot timers. resized() and maximised() wait
 * for the window to settle and then write the same two preference keys, so the later write wins.
 * closeRequested() latches `closing`, and its delayed step cancels both size timers before it
 * closes the window. The window manager is looked up again at each use, because it can be gone by
 * the time a timer fires.
 */
#include "pages/connect/window_keeper.h"

#include "utils/screen_globals.h"
#include "runtime/plugins/plugin_registry.h"
#include "utils/console_line.h"

namespace
{
constexpr int resizeSettleMs = 500;
constexpr int maximiseSettleMs = 500;
constexpr int closeDelayMs = 1000;
constexpr double maximisedWidth = 1071, maximisedHeight = 843;
} // namespace

plugins::WindowManager* WindowKeeper::windowManager()
{
    return plugins::PluginRegistry::instance().find<plugins::WindowManager>();
}

void WindowKeeper::resized()
{
    if (resizeTimer.isPending())
    {
        resizeTimer.cancel();
        consoleLine (juce::String::fromUTF8 ("窗口大小发生变化,重复执行"));
    }
    // Each resize restarts the wait: resizes at 0, 200 and 400 ms give one store at 900 ms.
    resizeTimer.start (resizeSettleMs, [this] { storeWindowSize(); });
}

void WindowKeeper::storeWindowSize()
{
    consoleLine (juce::String::fromUTF8 ("窗口大小发生变化，执行操作"));
    auto* windows = windowManager();
    if (windows == nullptr || prefs == nullptr)
        return;
    const auto size = windows->getSize();
    prefs->setDouble ("window_width", size.width);
    prefs->setDouble ("window_height", size.height);
}

void WindowKeeper::maximised()
{
    auto* windows = windowManager();
    const bool maximised = windows != nullptr && windows->isMaximized();
    consoleLine (juce::String::fromUTF8 ("窗口已最大:") + (maximised ? "true" : "false"));
    if (maximised)
        maximiseDelay.start (maximiseSettleMs, [this] { storeMaximisedSize(); });
}

void WindowKeeper::storeMaximisedSize()
{
    auto* windows = windowManager();
    if (windows == nullptr)
        return;
    const auto size = windows->getSize();
    // A width of 1200 stores 1071 x 843 and not the real size; a width of 1000 stores nothing and
    // is only logged.
    if (size.width >= maximisedWidth && prefs != nullptr)
    {
        prefs->setDouble ("window_width", maximisedWidth);
        prefs->setDouble ("window_height", maximisedHeight);
    }
    consoleLine (juce::String::fromUTF8 ("窗口width") + juce::String (size.width));
    consoleLine (juce::String::fromUTF8 ("窗口height") + juce::String (size.height));
}

void WindowKeeper::closeRequested (std::function<void()> wait, std::function<void()> beforeClose)
{
    consoleLine (juce::String::fromUTF8 ("应用退出"));
    if (closing)
        return;
    // Set before wait(), so a request raised from inside it is ignored. Nothing here sets it back.
    closing = true;
    wait();
    closeDelay.start (closeDelayMs, [this, beforeClose = std::move (beforeClose)] {
        beforeClose();
        resizeTimer.cancel();
        maximiseDelay.cancel();
        if (auto* windows = windowManager())
        {
            // Prevent-close goes off before close(), or this close could be held back as well.
            windows->setPreventClose (false);
            windows->close();
        }
    });
}
