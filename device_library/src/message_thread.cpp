#include "message_thread.h"

#include <juce_events/juce_events.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <poll.h>

namespace qz
{
void ensureMessageThread()
{
    juce::MessageManager::getInstance();
}

void dispatchOnePendingMessage()
{
    static thread_local bool dispatching = false;

    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (dispatching || manager == nullptr || ! manager->isThisTheMessageThread())
        return;

    const juce::ScopedValueSetter<bool> inside (dispatching, true);
    // The callback of the first source with something pending (the message queue's runs every
    // message queued). Not the framework's own dispatch step: that step keeps the callbacks it runs
    // in one list, so a step started from a message it dispatches (every call into the library is
    // one in the program) would empty the list of the step running that message, which would then
    // count as having run nothing and let the loop sleep on, even after the message asked it to quit.
    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
    {
        pollfd source { fd, POLLIN, 0 };
        if (::poll (&source, 1, 0) > 0 && source.revents != 0)
        {
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
            return;
        }
    }
}
} // namespace qz
