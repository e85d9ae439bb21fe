#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace plugins
{
// The user's key-value preferences, kept between runs. Each key holds one value of one type: a
// getter of another type than the stored one gives none, as does a key that is not set. Setters
// write the store at once and return whether it was written. Message thread only.
class PreferencesStore
{
public:
    static constexpr const char* pluginName = "PreferencesStorePlugin";

    virtual ~PreferencesStore() = default;

    virtual std::optional<bool> getBool (const juce::String& key) const = 0;
    virtual std::optional<std::int64_t> getInt (const juce::String& key) const = 0;
    virtual std::optional<double> getDouble (const juce::String& key) const = 0;
    virtual std::optional<juce::String> getString (const juce::String& key) const = 0;

    virtual bool setBool (const juce::String& key, bool value) = 0;
    virtual bool setInt (const juce::String& key, std::int64_t value) = 0;
    virtual bool setDouble (const juce::String& key, double value) = 0;
    virtual bool setString (const juce::String& key, const juce::String& value) = 0;

    virtual bool containsKey (const juce::String& key) const = 0;
    virtual bool remove (const juce::String& key) = 0;

    // Reads the store again from its file (another process may have written it).
    virtual void reload() = 0;
};
} // namespace plugins
