/*
 * Picks a page address by language code and opens it through the launcher plug-in, reporting
 * failure as one console line and false.
 */
#include "pages/setting/help_links.h"

#include "runtime/plugins/plugin_registry.h"
#include "runtime/plugins/url_launcher.h"
#include "utils/console_line.h"

namespace help_links
{
juce::String manualUrl (std::string_view language)
{
    // The match is exact: "zh_CN" would give the English page, so pass the bare language code.
    return language == "zh" ? MIRAVEL_MANUAL_URL_ZH : MIRAVEL_MANUAL_URL_EN;
}

juce::String aboutUrl (std::string_view language)
{
    return language == "zh" ? MIRAVEL_ABOUT_URL_ZH : MIRAVEL_ABOUT_URL_EN;
}

juce::String launchError (const juce::String& url)
{
    return "Unable to launch url:" + url;
}

bool launchUrl (const juce::String& url)
{
    auto* launcher = plugins::PluginRegistry::instance().find<plugins::UrlLauncher>();
    // The order matters: the null test guards both calls, and launch runs only after canLaunch
    // agreed.
    if (launcher == nullptr || ! launcher->canLaunch (url) || ! launcher->launch (url))
    {
        consoleLine (launchError (url));
        return false;
    }
    return true;
}
} // namespace help_links
