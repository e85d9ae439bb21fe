#pragma once

namespace plugins
{
class PluginRegistry;
}

namespace runner
{
class MainUiWindow;

// Registers the native sides of the four plug-ins, each through a registrar asked for by its own
// name, in this order: display query, preferences store, URL launcher, window manager.
void registerRunnerPlugins (plugins::PluginRegistry& registry, MainUiWindow& window);
} // namespace runner
