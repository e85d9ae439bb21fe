#pragma once

#include "runtime/plugins/url_launcher.h"

#include <functional>
#include <memory>

namespace runner
{
// Hands accepted addresses (isLaunchableUrl) to the desktop's `xdg-open`, started directly with
// the argument list ["xdg-open", url]: never through a shell. Message thread only.
class XdgUrlLauncher : public plugins::UrlLauncher
{
public:
    // Starts a program with an argument list (its name first); false when it could not be started.
    using ProcessStarter = std::function<bool (const juce::StringArray& arguments)>;

    // Starts each program as a child process and reaps it once it has finished.
    static ProcessStarter childProcessStarter();

    explicit XdgUrlLauncher (ProcessStarter starter = childProcessStarter());

    bool canLaunch (const juce::String& url) const override;
    bool launch (const juce::String& url) override;

private:
    ProcessStarter startProcess;
};
} // namespace runner
