/*
 * Runs the start-up sequence, from the window and the preferences to the component tree.
 */
#include "main/main.h"

#include "utils/screen_globals.h"
#include "main/my_app.h"
#include "main/start_language.h"
#include "main/window_start.h"
#include "runtime/plugins/plugin_registry.h"
#include "utils/ServiceLocator.h"

namespace app
{
void main (RootView& root)
{
    auto& registry = plugins::PluginRegistry::instance();
    auto& windows = registry.get<plugins::WindowManager>();
    windows.ensureInitialized();
    // Set before any component is built: the constructors of MyApp and MyHomePage read this
    // pointer and take null as no store.
    prefs = &registry.get<plugins::PreferencesStore>();

    const auto language = startLanguage (*prefs, processEnvironment());
    showStartWindow (windows, startWindowOptions (startWindowSize (*prefs)));
    ServiceLocator::setupLocator();
    root.setContent (std::make_unique<MyApp> (startLocale (language)));
}
} // namespace app
