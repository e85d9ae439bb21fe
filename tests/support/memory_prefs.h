/*
 * Keeps preferences in a map from key to a typed value, so code that expects a preferences store
 * can run without touching a disk. The typed getters share one template, and the setters overwrite
 * whatever the key held. The map is public, so a test can fill or inspect it directly.
 */
#pragma once

// A preferences store in memory (the clip-hold choice, the language, the window switches).
#include "runtime/plugins/preferences_store.h"

#include <map>
#include <variant>

namespace testing_support
{
class MemoryPrefs : public plugins::PreferencesStore
{
public:
    using Value = std::variant<bool, std::int64_t, double, juce::String>;
    std::map<juce::String, Value> values;

    template <typename T>
    std::optional<T> get (const juce::String& key) const
    {
        const auto found = values.find (key);
        // The stored type must match exactly, with no conversion: after setInt ("k", 2), getDouble
        // ("k") is empty although containsKey ("k") is true.
        if (found == values.end() || ! std::holds_alternative<T> (found->second))
            return std::nullopt;
        return std::get<T> (found->second);
    }

    std::optional<bool> getBool (const juce::String& k) const override { return get<bool> (k); }
    std::optional<std::int64_t> getInt (const juce::String& k) const override { return get<std::int64_t> (k); }
    std::optional<double> getDouble (const juce::String& k) const override { return get<double> (k); }
    std::optional<juce::String> getString (const juce::String& k) const override { return get<juce::String> (k); }
    bool setBool (const juce::String& k, bool v) override { values[k] = v; return true; }
    bool setInt (const juce::String& k, std::int64_t v) override { values[k] = v; return true; }
    bool setDouble (const juce::String& k, double v) override { values[k] = v; return true; }
    bool setString (const juce::String& k, const juce::String& v) override { values[k] = v; return true; }
    bool containsKey (const juce::String& k) const override { return values.contains (k); }
    // Returns false for a key that was not there.
    bool remove (const juce::String& k) override { return values.erase (k) > 0; }
    // The map is the only copy, so there is nothing to read again.
    void reload() override {}
};
}
