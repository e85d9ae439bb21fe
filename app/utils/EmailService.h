#pragma once

#include "runtime/plugins/plugin_registry.h"

// Opens the support e-mail in the user's mail program, through the URL launcher plug-in.
// Message thread only.
class SendEmailService
{
public:
    explicit SendEmailService (plugins::PluginRegistry& plugins = plugins::PluginRegistry::instance());

    // Hands "mailto:" and the support address to the URL launcher; false when there is no
    // launcher or it refused the link.
    bool sendEmail();

    // The link that sendEmail opens.
    static juce::String supportLink();

private:
    plugins::PluginRegistry& registry;
};
