#include "message_thread.h"

#include <juce_events/juce_events.h>

namespace juce
{
// One round of the message thread's system queue (the framework's own dispatch step).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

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
    juce::dispatchNextMessageOnSystemQueue (true);
}
} // namespace qz
