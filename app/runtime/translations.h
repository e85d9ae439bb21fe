#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "runtime/listener_list.h"

namespace runtime
{
// A language with an optional country: "zh_CN", "en_US", "de".
struct Locale
{
    std::string languageCode;
    std::string countryCode;

    // Reads "zh_CN", "zh-CN" or "zh"; a deprecated language subtag becomes its current one
    // ("iw" → "he", "in" → "id", "ji" → "yi", "jw" → "jv", "mo" → "ro").
    static Locale parse (std::string_view name);

    // "zh_CN", or the language alone without a country.
    std::string name() const;

    bool operator== (const Locale&) const = default;
};

// Keyed texts in several languages, with a current and a fallback locale. A key is looked up
// in the table of the exact locale, then in a table of the same language, then the same two
// for the fallback locale; a key found nowhere stands for itself. Message thread only.
class Translations
{
public:
    using Table = std::map<std::string, std::string, std::less<>>; // key → text
    using Tables = std::map<std::string, Table>;                   // locale name → table

    Translations (Tables tables, Locale fallback);

    const Locale& locale() const noexcept { return current; }
    const Locale& fallbackLocale() const noexcept { return fallback; }

    // Switches the language; the listeners hear of it when the locale differs.
    void setLocale (Locale locale);

    std::string translate (std::string_view key) const;

    [[nodiscard]] ListenerList<>::Connection onLocaleChanged (std::function<void()> callback)
    {
        return localeChanged.add (std::move (callback));
    }

private:
    const std::string* find (const Locale& locale, std::string_view key) const;

    Tables tables;
    Locale fallback;
    Locale current;
    ListenerList<> localeChanged;
};
} // namespace runtime
