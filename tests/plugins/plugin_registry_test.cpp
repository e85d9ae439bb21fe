#include "runtime/plugins/plugin_registry.h"
#include "runtime/plugins/preferences_store.h"
#include "runtime/plugins/url_launcher.h"

#include <gtest/gtest.h>

namespace
{
// The tag tells two launchers apart; launching reports success without opening anything.
struct RecordingLauncher : plugins::UrlLauncher
{
    explicit RecordingLauncher (int tagToUse) : tag (tagToUse) {}
    bool canLaunch (const juce::String&) const override { return true; }
    bool launch (const juce::String&) override { return true; }
    int tag;
};
} // namespace

TEST (PluginRegistry, AMissingPluginIsNoneOrAClearError)
{
    plugins::PluginRegistry registry;
    EXPECT_EQ (registry.find<plugins::UrlLauncher>(), nullptr);
    // Caught by hand so that the message can be compared, not just the exception type.
    try
    {
        registry.get<plugins::PreferencesStore>();
        FAIL() << "expected PluginMissing";
    }
    catch (const plugins::PluginMissing& missing)
    {
        EXPECT_STREQ (missing.what(), "plug-in not registered: PreferencesStorePlugin");
    }
}

TEST (PluginRegistry, FindsWhatItsOwnRegistrarPublished)
{
    plugins::PluginRegistry registry;
    auto launcher = std::make_shared<RecordingLauncher> (7);
    registry.registrarFor (plugins::UrlLauncher::pluginName).publish<plugins::UrlLauncher> (launcher);

    EXPECT_EQ (&registry.get<plugins::UrlLauncher>(), launcher.get());
    EXPECT_EQ (registry.find<plugins::PreferencesStore>(), nullptr);
    EXPECT_EQ (registry.registeredPlugins(), juce::StringArray ("UrlLauncherPlugin"));

    // A second registration replaces the first without changing the order.
    registry.registrarFor ("UrlLauncherPlugin").publish<plugins::UrlLauncher> (std::make_shared<RecordingLauncher> (8));
    // The downcast is valid because the object published last is a RecordingLauncher.
    EXPECT_EQ (static_cast<RecordingLauncher&> (registry.get<plugins::UrlLauncher>()).tag, 8);
    EXPECT_EQ (registry.registeredPlugins().size(), 1);
    // This list records every registrarFor call, repeats included, unlike registeredPlugins, which
    // holds the name once.
    EXPECT_EQ (registry.requestedRegistrars(), juce::StringArray ("UrlLauncherPlugin", "UrlLauncherPlugin"));

    registry.clear();
    EXPECT_EQ (registry.find<plugins::UrlLauncher>(), nullptr);
    EXPECT_TRUE (registry.registeredPlugins().isEmpty());
}

TEST (PluginRegistry, ARegistrarAcceptsOnlyItsOwnPlugin)
{
    plugins::PluginRegistry registry;
    auto registrar = registry.registrarFor (plugins::PreferencesStore::pluginName);
    // Asking for the registrar succeeds; the mismatch shows at publish, which must throw before
    // storing anything.
    EXPECT_THROW (registrar.publish<plugins::UrlLauncher> (std::make_shared<RecordingLauncher> (1)), std::logic_error);
    EXPECT_EQ (registry.find<plugins::UrlLauncher>(), nullptr);
    EXPECT_TRUE (registry.registeredPlugins().isEmpty());
}
