#include "plugins/xdg_url_launcher.h"

#include "plugins/url_policy.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace runner
{
namespace
{
// The started programs that have not finished yet. A timer on the message thread reaps them, so
// that no finished child stays behind as a zombie.
class ChildProcesses : private juce::Timer
{
public:
    bool start (const juce::StringArray& arguments)
    {
        auto child = std::make_unique<juce::ChildProcess>();
        if (! child->start (arguments, 0))
            return false;
        running.push_back (std::move (child));
        startTimer (500);
        return true;
    }

private:
    void timerCallback() override
    {
        std::erase_if (running, [] (const auto& child) { return ! child->isRunning(); });
        if (running.empty())
            stopTimer();
    }

    std::vector<std::unique_ptr<juce::ChildProcess>> running;
};
} // namespace

XdgUrlLauncher::ProcessStarter XdgUrlLauncher::childProcessStarter()
{
    auto children = std::make_shared<ChildProcesses>();
    return [children] (const juce::StringArray& arguments) { return children->start (arguments); };
}

XdgUrlLauncher::XdgUrlLauncher (ProcessStarter starter) : startProcess (std::move (starter)) {}

bool XdgUrlLauncher::canLaunch (const juce::String& url) const
{
    return isLaunchableUrl (url);
}

bool XdgUrlLauncher::launch (const juce::String& url)
{
    if (! isLaunchableUrl (url))
        return false;
    return startProcess (juce::StringArray ("xdg-open", url));
}
} // namespace runner
