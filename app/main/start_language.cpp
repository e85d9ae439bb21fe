/*
 * Picks the interface language: a stored code wins, otherwise the locale variables decide and the
 * answer is stored, so later starts no longer follow the environment. The environment comes in as
 * a function, which lets a caller supply other values than the process's own.
 */
#include "main/start_language.h"

#include <cstdlib>
#include <string_view>

namespace
{
constexpr const char* languageCodeKey = "language_code";

// The language of one locale name ("zh_CN.UTF-8" gives "zh"), or empty when it names none.
std::string languageOf (std::string_view name)
{
    // With neither mark present, find_first_of gives npos and substr keeps the whole name.
    name = name.substr (0, name.find_first_of (".@"));
    // Tested after the cut, so "C.UTF-8" also counts as no preference.
    if (name.empty() || name == "C" || name == "POSIX")
        return {};
    return runtime::Locale::parse (name).languageCode;
}
} // namespace

EnvironmentLookup processEnvironment()
{
    return [] (const char* name) -> std::optional<std::string> {
        if (const char* value = std::getenv (name))
            return std::string (value);
        return std::nullopt;
    };
}

std::string systemLanguage (const EnvironmentLookup& environment)
{
    for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const auto value = environment (name);
        if (! value)
            continue;
        std::string_view first (*value);
        first = first.substr (0, first.find (':'));
        // An entry without a language moves on to the next variable, not to the next list entry:
        // LANGUAGE "C:de" with only LANG "fr_FR" besides gives "fr".
        if (auto language = languageOf (first); ! language.empty())
            return language;
    }
    return "en";
}

std::string startLanguage (plugins::PreferencesStore& store, const EnvironmentLookup& environment)
{
    if (const auto stored = store.getString (languageCodeKey))
        return stored->toStdString();
    auto language = systemLanguage (environment);
    store.setString (languageCodeKey, juce::String (language));
    return language;
}

runtime::Locale startLocale (const std::string& languageCode)
{
    return runtime::Locale { languageCode, {} };
}
