// The library's own round of the message thread's queue (timer 9, the owner's creation, a device's
// stop) inside a message that the framework's loop dispatches, as in the program, where every call
// into the library comes from such a message.
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "QZUSBTools.h"

// Runs in a process of its own (a death test): once the loop has ended it never runs again.
TEST (HostLoopDeathTest, TheLoopEndsWhenAMessageThatCalledTheLibraryAsksItTo)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            std::thread ([] {
                std::this_thread::sleep_for (std::chrono::seconds (10));
                std::_Exit (3); // the loop slept on with nothing left to wake it
            }).detach();
            juce::MessageManager::callAsync ([] {
                timerCallback (nullptr, 9); // nothing else is pending
                juce::MessageManager::getInstance()->stopDispatchLoop();
            });
            juce::MessageManager::getInstance()->runDispatchLoop();
            std::_Exit (0);
        },
        ::testing::ExitedWithCode (0), "");
}
