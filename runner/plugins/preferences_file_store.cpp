/*
 * Keeps typed preferences as tagged text in an XML properties file. Setters format the value, put
 * its type letter in front through store(), and write the file before returning; getters go
 * through stored(), which checks the letter, and then parse the rest. A missing key, another type
 * and unreadable text all come back as no value. Setters and remove() return whether the file was
 * written.
 */
#include "plugins/preferences_file_store.h"

#include <charconv>
#include <system_error>

namespace runner
{
namespace
{
// The whole text must be one number in range: "42" is read, while "42x", " 42" and an empty text
// give none.
template <typename Number>
std::optional<Number> parseNumber (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    Number value {};
    const auto* end = utf8.data() + utf8.size();
    const auto [rest, error] = std::from_chars (utf8.data(), end, value);
    if (error != std::errc() || rest != end || utf8.empty())
        return std::nullopt;
    return value;
}

// to_chars ignores the locale and writes the shortest text that reads back as the same value, such
// as "0.1". The buffer has ample room for a 64-bit integer or a double.
template <typename Number>
juce::String formatNumber (Number value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars (buffer, buffer + sizeof (buffer), value);
    return error == std::errc() ? juce::String (buffer, (size_t) (end - buffer)) : juce::String();
}

juce::PropertiesFile::Options fileOptions()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = -1; // every setter saves itself
    // Keys that differ only in case, such as "Gain" and "gain", are separate entries.
    options.ignoreCaseOfKeyNames = false;
    return options;
}
} // namespace

juce::File PreferencesFileStore::defaultFile()
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    const auto configFolder = juce::File::isAbsolutePath (xdg) ? juce::File (xdg)
                                                                : juce::File ("~/.config");
    return configFolder.getChildFile ("miravel-mix").getChildFile ("preferences.xml");
}

// The properties are built from the member `file`, so `file` has to stay declared before them.
PreferencesFileStore::PreferencesFileStore (const juce::File& fileToUse)
    : file (fileToUse), properties (std::make_unique<juce::PropertiesFile> (file, fileOptions()))
{
}

PreferencesFileStore::~PreferencesFileStore() = default;

// Gives the text after the tag if the type matches: "i:42" yields "42" for 'i' and nothing for
// 's'. "s:" is valid and yields an empty string.
std::optional<juce::String> PreferencesFileStore::stored (const juce::String& key, juce::juce_wchar type) const
{
    if (! properties->containsKey (key))
        return std::nullopt;
    const auto text = properties->getValue (key);
    if (text.length() < 2 || text[0] != type || text[1] != ':')
        return std::nullopt;
    return text.substring (2);
}

// The value changes in memory first, so after a failed save the getters still return the new value
// although the result is false.
bool PreferencesFileStore::store (const juce::String& key, juce::juce_wchar type, const juce::String& text)
{
    properties->setValue (key, juce::String::charToString (type) + ":" + text);
    return save();
}

std::optional<bool> PreferencesFileStore::getBool (const juce::String& key) const
{
    // An absent value equals neither text, so it falls through to none, as would "b:2".
    const auto text = stored (key, 'b');
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return std::nullopt;
}

// There is no conversion between types: a number stored by setDouble has the tag 'd' and is not
// found here.
std::optional<std::int64_t> PreferencesFileStore::getInt (const juce::String& key) const
{
    const auto text = stored (key, 'i');
    return text ? parseNumber<std::int64_t> (*text) : std::nullopt;
}

std::optional<double> PreferencesFileStore::getDouble (const juce::String& key) const
{
    const auto text = stored (key, 'd');
    return text ? parseNumber<double> (*text) : std::nullopt;
}

std::optional<juce::String> PreferencesFileStore::getString (const juce::String& key) const
{
    return stored (key, 's');
}

bool PreferencesFileStore::setBool (const juce::String& key, bool value)
{
    return store (key, 'b', value ? "1" : "0");
}

bool PreferencesFileStore::setInt (const juce::String& key, std::int64_t value)
{
    return store (key, 'i', formatNumber (value));
}

bool PreferencesFileStore::setDouble (const juce::String& key, double value)
{
    return store (key, 'd', formatNumber (value));
}

bool PreferencesFileStore::setString (const juce::String& key, const juce::String& value)
{
    return store (key, 's', value);
}

// Looks at the key alone, so it can be true where a getter of another type returns none.
bool PreferencesFileStore::containsKey (const juce::String& key) const
{
    return properties->containsKey (key);
}

// The result tells whether the file was saved, not whether the key existed.
bool PreferencesFileStore::remove (const juce::String& key)
{
    properties->removeValue (key);
    return save();
}

bool PreferencesFileStore::save()
{
    // The folder may not exist before the first save; if it can't be created, saving is not tried.
    return file.getParentDirectory().createDirectory() && properties->save();
}

void PreferencesFileStore::reload()
{
    properties->reload();
}
} // namespace runner
