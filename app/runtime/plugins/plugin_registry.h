#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace plugins
{
class PluginRegistry;

// Thrown by PluginRegistry::get when a plug-in was never registered.
class PluginMissing : public std::runtime_error
{
public:
    explicit PluginMissing (const juce::String& pluginName);
};

// The handle through which one plug-in registers its native side. A registrar is asked for by the
// plug-in's own name and accepts only the interface of that name.
class PluginRegistrar
{
public:
    const juce::String& pluginName() const noexcept { return name; }

    // Makes `plugin` the implementation of `Interface` (replacing an earlier one; nullptr removes
    // it). `Interface` is always named: publish<WindowManager> (std::make_shared<X11Windows> (...)).
    // Throws std::logic_error when `Interface` is not the plug-in this registrar was asked for.
    template <typename Interface>
    void publish (std::type_identity_t<std::shared_ptr<Interface>> plugin);

private:
    friend class PluginRegistry;
    PluginRegistrar (PluginRegistry& owner, juce::String pluginName) : registry (owner), name (std::move (pluginName)) {}
    void publishErased (const juce::String& interfaceName, std::shared_ptr<void> plugin);

    PluginRegistry& registry;
    juce::String name;
};

// Where the host registers the native sides of the plug-ins and where the UI library finds them.
// Message thread only. Each interface names itself with a static `pluginName`.
class PluginRegistry
{
public:
    // The registry of the process.
    static PluginRegistry& instance();

    PluginRegistry() = default;
    PluginRegistry (const PluginRegistry&) = delete;
    PluginRegistry& operator= (const PluginRegistry&) = delete;

    // A registrar for the plug-in called `pluginName`; every request is recorded in order.
    PluginRegistrar registrarFor (const juce::String& pluginName);

    // The registered implementation of `Interface`, or nullptr when there is none.
    template <typename Interface>
    Interface* find() const
    {
        return static_cast<Interface*> (findErased (Interface::pluginName));
    }

    // The registered implementation of `Interface`; throws PluginMissing when there is none.
    template <typename Interface>
    Interface& get() const
    {
        if (auto* plugin = find<Interface>())
            return *plugin;
        throw PluginMissing (Interface::pluginName);
    }

    // The names given to registrarFor, in the order asked.
    juce::StringArray requestedRegistrars() const { return requested; }

    // The names of the registered plug-ins, in the order they were first published.
    juce::StringArray registeredPlugins() const { return registeredOrder; }

    // Drops every plug-in and the recorded order. The host calls it before the objects that the
    // plug-ins use (its window) go away.
    void clear();

private:
    friend class PluginRegistrar;
    void* findErased (const juce::String& pluginName) const;
    void store (const juce::String& pluginName, std::shared_ptr<void> plugin);

    std::map<juce::String, std::shared_ptr<void>> plugins;
    juce::StringArray requested;
    juce::StringArray registeredOrder;
};

template <typename Interface>
void PluginRegistrar::publish (std::type_identity_t<std::shared_ptr<Interface>> plugin)
{
    publishErased (Interface::pluginName, std::static_pointer_cast<void> (std::move (plugin)));
}
} // namespace plugins
