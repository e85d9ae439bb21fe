#pragma once

#include "main_ui_window.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace runner
{
// What a program built on the runner adds to its start and end. Both run on the message thread.
struct RunnerHooks
{
    // After the plug-ins are registered, before the UI library's entry point; gets the program's
    // command-line arguments.
    std::function<void (const juce::StringArray& arguments)> beforeEntryPoint;
    // After the main window closed, while the window, the plug-ins and JUCE still exist.
    std::function<void()> atShutdown;
};

// The main window as the program opens it: frame, style and title from the runner's window
// description, the UI library's root view hosted, the plug-ins registered in `registry`; then
// shown, and `entryPoint` run once with the root view.
std::unique_ptr<MainUiWindow> openMainWindow (plugins::PluginRegistry& registry,
                                              const std::function<void (app::RootView&)>& entryPoint);

// The application: opens the main window and runs the UI library in it; quits when its last
// window closes.
class AppDelegate : public juce::JUCEApplication
{
public:
    explicit AppDelegate (RunnerHooks hooks = {});

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

    bool applicationShouldTerminateAfterLastWindowClosed() const;

private:
    RunnerHooks hooks;
    std::unique_ptr<MainUiWindow> mainWindow;
};

// Runs the program: the whole life of an AppDelegate with `hooks`, from the process arguments to
// the exit status.
int runMiravelMix (int argc, char* argv[], RunnerHooks hooks = {});
} // namespace runner
