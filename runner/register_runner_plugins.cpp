/*
 * Publishes the runner's native plug-in implementations in the registry, each under the interface
 * type and plug-in name that the interface declares. The registry receives them as shared
 * pointers, while the window manager works on the window passed in.
 */
#include "register_runner_plugins.h"

#include "plugins/juce_display_query.h"
#include "plugins/main_window_manager.h"
#include "plugins/preferences_file_store.h"
#include "plugins/xdg_url_launcher.h"

#include "runtime/plugins/plugin_registry.h"

namespace runner
{
void registerRunnerPlugins (plugins::PluginRegistry& registry, MainUiWindow& window)
{
    // One object serves twice: it is published as the display query and also handed to the window
    // manager below.
    auto displays = std::make_shared<JuceDisplayQuery>();
    registry.registrarFor (plugins::DisplayQuery::pluginName).publish<plugins::DisplayQuery> (displays);
    registry.registrarFor (plugins::PreferencesStore::pluginName)
        .publish<plugins::PreferencesStore> (std::make_shared<PreferencesFileStore> (PreferencesFileStore::defaultFile()));
    registry.registrarFor (plugins::UrlLauncher::pluginName).publish<plugins::UrlLauncher> (std::make_shared<XdgUrlLauncher>());
    registry.registrarFor (plugins::WindowManager::pluginName)
        .publish<plugins::WindowManager> (std::make_shared<MainWindowManager> (window, displays));
}
} // namespace runner
