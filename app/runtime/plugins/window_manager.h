#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>

namespace plugins
{
// A window size in logical pixels.
struct WindowSize
{
    double width = 0.0;
    double height = 0.0;

    bool operator== (const WindowSize&) const = default;
};

// What waitUntilReadyToShow applies before it calls back; unset fields are left as they are.
struct WindowOptions
{
    std::optional<WindowSize> size;
    bool center = false; // centre on the primary screen's work area (through the display query)
    std::optional<WindowSize> minimumSize;
    std::optional<WindowSize> maximumSize;
    std::optional<juce::Colour> backgroundColour;
    std::optional<juce::String> title;
};

// Told about the main window's events, on the message thread.
class WindowListener
{
public:
    virtual ~WindowListener() = default;

    // The window's size changed (by the user, the window manager or setSize).
    virtual void onWindowResize() {}
    // The window was maximised.
    virtual void onWindowMaximize() {}
    // The user asked to close the window while prevent-close is on; the window stays open.
    virtual void onWindowClose() {}
};

// The main window of the application. Message thread only; every operation completes before it
// returns, except the ready callback and an animated setSize.
class WindowManager
{
public:
    static constexpr const char* pluginName = "WindowManagerPlugin";

    virtual ~WindowManager() = default;

    // Binds the plug-in to the main window; safe to call more than once.
    virtual void ensureInitialized() = 0;

    // Applies `options` (size, centring, minimum and maximum size, background colour, title, in
    // this order), then calls `onReady` from the message loop once the window can be shown.
    virtual void waitUntilReadyToShow (const WindowOptions& options, std::function<void()> onReady) = 0;

    virtual void setSize (WindowSize size, bool animate = false) = 0;
    virtual WindowSize getSize() const = 0;

    virtual void show() = 0;
    virtual void focus() = 0;

    virtual void setResizable (bool resizable) = 0;
    virtual bool isResizable() const = 0;

    // Keeps width / height at `ratio` for every resize by the user from now on; 0 lets it go.
    // setSize keeps only the minimum and maximum size.
    virtual void setAspectRatio (double ratio) = 0;

    // Keeps the window above other windows, or not.
    virtual void setAlwaysOnTop (bool onTop) = 0;
    virtual bool isAlwaysOnTop() const = 0;

    // While on, a close request of the user becomes WindowListener::onWindowClose instead.
    virtual void setPreventClose (bool prevent) = 0;
    virtual bool isPreventClose() const = 0;

    virtual bool isMaximized() const = 0;

    // Closes the window as the user's close request would: with prevent-close on it only sends
    // onWindowClose. The application ends when its last window closes.
    virtual void close() = 0;

    // Listeners are not owned; remove one before it goes away.
    virtual void addListener (WindowListener* listener) = 0;
    virtual void removeListener (WindowListener* listener) = 0;
};
} // namespace plugins
