#pragma once

#include "main_ui_window.h"
#include "runtime/plugins/display_query.h"
#include "runtime/plugins/window_manager.h"

#include <memory>
#include <vector>

namespace runner
{
// The window manager of the UI library, over the runner's main window. Sizes are those of the
// window's content (the UI library's view), without the title bar. Message thread only.
class MainWindowManager : public plugins::WindowManager
{
public:
    MainWindowManager (MainUiWindow& window, std::shared_ptr<plugins::DisplayQuery> displays);
    ~MainWindowManager() override;

    void ensureInitialized() override;
    void waitUntilReadyToShow (const plugins::WindowOptions& options, std::function<void()> onReady) override;

    void setSize (plugins::WindowSize size, bool animate) override;
    plugins::WindowSize getSize() const override;

    void show() override;
    void focus() override;

    void setResizable (bool resizable) override;
    bool isResizable() const override;
    void setAspectRatio (double ratio) override;

    void setAlwaysOnTop (bool onTop) override;
    bool isAlwaysOnTop() const override;

    void setPreventClose (bool prevent) override;
    bool isPreventClose() const override;

    bool isMaximized() const override;
    void close() override;

    void addListener (plugins::WindowListener* listener) override;
    void removeListener (plugins::WindowListener* listener) override;

private:
    void centre();
    void closeRequested();
    void tellListeners (void (plugins::WindowListener::*event)());

    MainUiWindow& window;
    std::shared_ptr<plugins::DisplayQuery> displays;
    std::vector<plugins::WindowListener*> listeners;
    bool keepAbove = false;
    bool preventClose = false;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace runner
