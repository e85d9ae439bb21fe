/*
 * Keeps one type-erased plug-in per name and lends it out as a raw pointer that the registry still
 * owns. Publishing goes through a registrar, which compares names before storing. Lookups cast
 * back from void, so that comparison is what keeps a name and its type in step.
 */
#include "runtime/plugins/plugin_registry.h"

namespace plugins
{
PluginMissing::PluginMissing (const juce::String& pluginName)
    : std::runtime_error (("plug-in not registered: " + pluginName).toStdString())
{
}

void PluginRegistrar::publishErased (const juce::String& interfaceName, std::shared_ptr<void> plugin)
{
    if (interfaceName != name)
        throw std::logic_error (("registrar for " + name + " cannot publish " + interfaceName).toStdString());
    registry.store (name, std::move (plugin));
}

PluginRegistry& PluginRegistry::instance()
{
    static PluginRegistry registry;
    return registry;
}

PluginRegistrar PluginRegistry::registrarFor (const juce::String& pluginName)
{
    requested.add (pluginName);
    return PluginRegistrar (*this, pluginName);
}

void PluginRegistry::clear()
{
    plugins.clear();
    requested.clear();
    registeredOrder.clear();
}

void* PluginRegistry::findErased (const juce::String& pluginName) const
{
    const auto found = plugins.find (pluginName);
    return found == plugins.end() ? nullptr : found->second.get();
}

void PluginRegistry::store (const juce::String& pluginName, std::shared_ptr<void> plugin)
{
    if (plugin == nullptr)
    {
        plugins.erase (pluginName);
        registeredOrder.removeString (pluginName);
        return;
    }
    // Tested before operator[] below creates the key, so a replacement keeps its place: publishing
    // A, B, then A again leaves the order A, B.
    if (plugins.find (pluginName) == plugins.end())
        registeredOrder.add (pluginName);
    plugins[pluginName] = std::move (plugin);
}
} // namespace plugins
