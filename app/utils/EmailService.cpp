/*
 * Builds the support mail link and passes it to the URL launcher, which is looked up in the
 * registry at each send.
 */
#include "utils/EmailService.h"

#include "runtime/plugins/url_launcher.h"

SendEmailService::SendEmailService (plugins::PluginRegistry& plugins) : registry (plugins) {}

juce::String SendEmailService::supportLink()
{
    return juce::String ("mailto:") + MIRAVEL_SUPPORT_EMAIL;
}

bool SendEmailService::sendEmail()
{
    auto* launcher = registry.find<plugins::UrlLauncher>();
    return launcher != nullptr && launcher->launch (supportLink());
}
