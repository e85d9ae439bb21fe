/*
 * Carries the program from the process arguments to its exit status. runMiravelMix stores the
 * hooks and gives JUCE a factory for AppDelegate; JUCE's main then calls initialise, which opens
 * the window, runs the start hook and enters the UI library. Closing the window asks JUCE to quit,
 * and shutdown takes things down in a fixed order: end hook, plug-ins, window.
 */
#include "app_delegate.h"

#include "main/main.h"
#include "runtime/plugins/plugin_registry.h"

namespace runner
{
std::unique_ptr<MainUiWindow> openMainWindow (plugins::PluginRegistry& registry,
                                              const std::function<void (app::RootView&)>& entryPoint)
{
    auto window = std::make_unique<MainUiWindow> (mainWindowDescription(), registry);
    // This has to come before rootView(), which dereferences the view that awakeFromNib creates.
    window->awakeFromNib();
    window->setVisible (true);
    entryPoint (window->rootView());
    return window;
}

AppDelegate::AppDelegate (RunnerHooks runnerHooks) : hooks (std::move (runnerHooks)) {}

const juce::String AppDelegate::getApplicationName()
{
    return "Miravel Mix";
}

const juce::String AppDelegate::getApplicationVersion()
{
    return MIRAVEL_VERSION;
}

bool AppDelegate::moreThanOneInstanceAllowed()
{
    return true;
}

void AppDelegate::initialise (const juce::String&)
{
    const auto arguments = getCommandLineParameterArray();
    mainWindow = openMainWindow (plugins::PluginRegistry::instance(), [this, arguments] (app::RootView& root) {
        if (hooks.beforeEntryPoint)
            hooks.beforeEntryPoint (arguments);
        app::main (root);
    });
    mainWindow->onClosed = [this] {
        if (applicationShouldTerminateAfterLastWindowClosed())
            quit();
    };
}

void AppDelegate::shutdown()
{
    if (hooks.atShutdown)
        hooks.atShutdown();
    // Plug-ins go before the window: one like MainWindowManager still writes to the window in its
    // destructor.
    plugins::PluginRegistry::instance().clear();
    mainWindow.reset();
}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed() const
{
    return true;
}

int runMiravelMix (int argc, char* argv[], RunnerHooks hooks)
{
    static RunnerHooks programHooks;
    programHooks = std::move (hooks);
    // createInstance is a plain function pointer, so its lambda can't capture; the hooks reach it
    // through the static above.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* {
        return new AppDelegate (std::move (programHooks));
    };
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
} // namespace runner
