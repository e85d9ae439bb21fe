/*
 * Carries out the UI library's window calls on the runner's main window and passes the window's
 * events back to the registered listeners. Callers give content sizes while the window is placed
 * by its frame, so sizes are converted both ways through contentForFrame and frameForContent. A
 * close request from the window and a call of close() take the same path, where preventClose
 * decides. The window's callbacks capture this object, so the window must outlive it.
 */
#include "plugins/main_window_manager.h"

#include "plugins/x11_keep_above.h"

#include <cmath>

namespace runner
{
namespace
{
// Rounds to whole pixels within 1 to 100000: 799.6 gives 800, and 0 or -5 gives 1. NaN would pass
// through jlimit unchanged, so it is caught beforehand.
int toPixels (double logical)
{
    return std::isfinite (logical) ? juce::roundToInt (juce::jlimit (1.0, 100000.0, logical)) : 1;
}
} // namespace

MainWindowManager::MainWindowManager (MainUiWindow& windowToManage, std::shared_ptr<plugins::DisplayQuery> displayQuery)
    : window (windowToManage), displays (std::move (displayQuery))
{
    window.onCloseRequest = [this] { closeRequested(); };
    window.onResized = [this] { tellListeners (&plugins::WindowListener::onWindowResize); };
    window.onMaximised = [this] { tellListeners (&plugins::WindowListener::onWindowMaximize); };
}

MainWindowManager::~MainWindowManager()
{
    *alive = false;
    window.onCloseRequest = nullptr;
    window.onResized = nullptr;
    window.onMaximised = nullptr;
}

void MainWindowManager::ensureInitialized() {}

void MainWindowManager::waitUntilReadyToShow (const plugins::WindowOptions& options, std::function<void()> onReady)
{
    // The size comes before centring, which places the frame by its current width and height.
    if (options.size)
        setSize (*options.size, false);
    if (options.center)
        centre();
    auto& limits = window.contentConstrainer();
    if (options.minimumSize)
        limits.setMinimumSize (toPixels (options.minimumSize->width), toPixels (options.minimumSize->height));
    if (options.maximumSize)
        limits.setMaximumSize (toPixels (options.maximumSize->width), toPixels (options.maximumSize->height));
    if (options.minimumSize || options.maximumSize)
    {
        // Setting limits does not touch the present frame, so it is clamped to them once here.
        window.setBounds (window.clampedFrame (window.getBounds()));
        window.limitsChanged();
    }
    if (options.backgroundColour)
        window.setBackgroundColour (*options.backgroundColour);
    if (options.title)
        window.setName (*options.title);

    // onReady runs from a later message, never inside this call, and is dropped if the manager is
    // gone by then.
    if (onReady != nullptr)
        juce::MessageManager::callAsync ([weakAlive = std::weak_ptr<bool> (alive), ready = std::move (onReady)] {
            if (const auto stillAlive = weakAlive.lock(); stillAlive && *stillAlive)
                ready();
        });
}

void MainWindowManager::setSize (plugins::WindowSize size, bool animate)
{
    // With a title bar of, say, 30 pixels and no borders, 800 by 600 asks for a frame of 800 by
    // 630. The top left corner stays put unless clamping moves it.
    const auto content = window.contentForFrame (window.getBounds()).withSize (toPixels (size.width), toPixels (size.height));
    const auto frame = window.clampedFrame (window.frameForContent (content).withPosition (window.getPosition()));
    if (animate && window.isShowing())
        juce::Desktop::getInstance().getAnimator().animateComponent (&window, frame, 1.0f, 150, false, 1.0, 1.0);
    else
        window.setBounds (frame);
}

plugins::WindowSize MainWindowManager::getSize() const
{
    const auto content = window.contentForFrame (window.getBounds());
    return { (double) content.getWidth(), (double) content.getHeight() };
}

void MainWindowManager::show()
{
    window.setVisible (true);
    // The request needs a window on screen, so a wish made while hidden is only remembered and
    // sent here.
    if (keepAbove)
        requestKeepAbove (window, true);
}

void MainWindowManager::focus()
{
    window.toFront (true);
}

void MainWindowManager::setResizable (bool resizable)
{
    window.setResizable (resizable, false);
    window.limitsChanged();
}

bool MainWindowManager::isResizable() const
{
    return window.isResizable();
}

void MainWindowManager::setAspectRatio (double ratio)
{
    // Like the limits, the ratio holds from the next resize by the user on.
    window.contentConstrainer().setFixedAspectRatio (std::isfinite (ratio) && ratio > 0.0 ? ratio : 0.0);
    window.limitsChanged();
}

void MainWindowManager::setAlwaysOnTop (bool onTop)
{
    keepAbove = onTop;
    if (window.isShowing())
        requestKeepAbove (window, onTop);
}

bool MainWindowManager::isAlwaysOnTop() const
{
    return keepAbove;
}

void MainWindowManager::setPreventClose (bool prevent)
{
    preventClose = prevent;
}

bool MainWindowManager::isPreventClose() const
{
    return preventClose;
}

bool MainWindowManager::isMaximized() const
{
    return window.isMaximised();
}

void MainWindowManager::close()
{
    closeRequested();
}

// Listeners are not owned: each must be removed before it is destroyed. Null and a second
// registration are ignored.
void MainWindowManager::addListener (plugins::WindowListener* listener)
{
    if (listener != nullptr && std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void MainWindowManager::removeListener (plugins::WindowListener* listener)
{
    std::erase (listeners, listener);
}

void MainWindowManager::centre()
{
    const auto primary = displays->primaryDisplay();
    if (! primary)
        return;
    window.setBounds (window.getBounds().withCentre (primary->workArea.getCentre()));
}

void MainWindowManager::closeRequested()
{
    // The flag stays set after listeners are told. One that then wants the window closed has to
    // call setPreventClose (false) before close(), or it is merely told again.
    if (preventClose)
        tellListeners (&plugins::WindowListener::onWindowClose);
    else
        window.closeWindow();
}

void MainWindowManager::tellListeners (void (plugins::WindowListener::*event)())
{
    // A listener may remove itself or another one while it is told.
    const auto snapshot = listeners;
    // The lookup in the live list skips a listener removed during the round, whose pointer may
    // dangle. One added meanwhile waits for the next event.
    for (auto* listener : snapshot)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            (listener->*event)();
}
} // namespace runner
