/*
 * Installs itself as JUCE's current logger on construction and stores each message as one entry
 * until it is destroyed. Writers and readers take the same mutex, so lines may arrive from other
 * threads while a test counts them.
 */
#pragma once

// Keeps the lines written to the debug console (juce::Logger) while it is installed. Any thread.

#include <juce_core/juce_core.h>

#include <algorithm>
#include <mutex>

namespace testing_support
{
class ConsoleCapture : public juce::Logger
{
public:
    ConsoleCapture() { juce::Logger::setCurrentLogger (this); }
    // Leaves no logger installed and does not restore an earlier one, so captures should not
    // overlap.
    ~ConsoleCapture() override { juce::Logger::setCurrentLogger (nullptr); }

    void logMessage (const juce::String& message) override
    {
        const std::scoped_lock guard (lock);
        captured.add (message);
    }

    juce::StringArray lines() const
    {
        const std::scoped_lock guard (lock);
        // The copy is made under the lock, so callers can walk it while logging goes on.
        return captured;
    }

    int count (const juce::String& line) const
    {
        const std::scoped_lock guard (lock);
        return (int) std::count (captured.begin(), captured.end(), line);
    }

    int countStartingWith (const juce::String& start) const
    {
        const std::scoped_lock guard (lock);
        return (int) std::count_if (captured.begin(), captured.end(), [&] (const juce::String& l) { return l.startsWith (start); });
    }

    void clear()
    {
        const std::scoped_lock guard (lock);
        captured.clear();
    }

private:
    mutable std::mutex lock;
    juce::StringArray captured;
};
} // namespace testing_support
