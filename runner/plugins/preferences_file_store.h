#pragma once

#include "runtime/plugins/preferences_store.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace runner
{
// The preferences in one file of the user's config folder, kept with juce::PropertiesFile. Each
// value is stored with its type ("b:1", "i:42", "d:0.5", "s:text"), so a value reads back as the
// type it was stored as. Every setter saves the file at once. Message thread only.
class PreferencesFileStore : public plugins::PreferencesStore
{
public:
    // $XDG_CONFIG_HOME/miravel-mix/preferences.xml, or ~/.config/miravel-mix/preferences.xml when
    // XDG_CONFIG_HOME is unset or not an absolute path.
    static juce::File defaultFile();

    explicit PreferencesFileStore (const juce::File& file);
    ~PreferencesFileStore() override;

    const juce::File& getFile() const noexcept { return file; }

    std::optional<bool> getBool (const juce::String& key) const override;
    std::optional<std::int64_t> getInt (const juce::String& key) const override;
    std::optional<double> getDouble (const juce::String& key) const override;
    std::optional<juce::String> getString (const juce::String& key) const override;

    bool setBool (const juce::String& key, bool value) override;
    bool setInt (const juce::String& key, std::int64_t value) override;
    bool setDouble (const juce::String& key, double value) override;
    bool setString (const juce::String& key, const juce::String& value) override;

    bool containsKey (const juce::String& key) const override;
    bool remove (const juce::String& key) override;
    void reload() override;

private:
    std::optional<juce::String> stored (const juce::String& key, juce::juce_wchar type) const;
    bool store (const juce::String& key, juce::juce_wchar type, const juce::String& text);
    bool save();

    juce::File file;
    std::unique_ptr<juce::PropertiesFile> properties;
};
} // namespace runner
