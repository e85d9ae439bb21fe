/*
 * Splits locale names into language and country, and looks texts up by key for the current locale,
 * then for the fallback. Parsing accepts a hyphen or an underscore but names are rebuilt with an
 * underscore, the form an exact table match relies on. Lookups pass pointers into the tables,
 * which no method here alters, and translate copies the text it returns.
 */
#include "runtime/translations.h"

namespace runtime
{
namespace
{
std::string currentLanguage (std::string language)
{
    static const std::map<std::string, std::string, std::less<>> replaced {
        { "in", "id" }, { "iw", "he" }, { "ji", "yi" }, { "jw", "jv" }, { "mo", "ro" },
    };
    const auto found = replaced.find (language);
    return found == replaced.end() ? language : found->second;
}

std::string_view languageOf (std::string_view localeName)
{
    return localeName.substr (0, localeName.find_first_of ("_-"));
}
} // namespace

Locale Locale::parse (std::string_view name)
{
    const auto separator = name.find_first_of ("_-");
    Locale locale;
    locale.languageCode = currentLanguage (std::string (name.substr (0, separator)));
    if (separator != std::string_view::npos)
        locale.countryCode = std::string (name.substr (separator + 1));
    return locale;
}

std::string Locale::name() const
{
    return countryCode.empty() ? languageCode : languageCode + "_" + countryCode;
}

// Members initialise in declaration order, fallback before current, so current copies the filled
// member and not the moved-from parameter.
Translations::Translations (Tables allTables, Locale fallbackLocale)
    : tables (std::move (allTables)), fallback (std::move (fallbackLocale)), current (fallback)
{
}

void Translations::setLocale (Locale locale)
{
    if (locale == current)
        return;
    // Stored before the call, so listeners that translate get the new language.
    current = std::move (locale);
    localeChanged.call();
}

const std::string* Translations::find (const Locale& locale, std::string_view key) const
{
    const auto lookUp = [key] (const Table& table) -> const std::string* {
        const auto found = table.find (key);
        return found == table.end() ? nullptr : &found->second;
    };

    if (const auto exact = tables.find (locale.name()); exact != tables.end())
        if (const auto* text = lookUp (exact->second))
            return text;

    // Tables are tried in name order, and one without the key is passed over: for de_AT, a key
    // absent from de can still come from de_DE.
    for (const auto& [name, table] : tables)
        if (languageOf (name) == locale.languageCode)
            if (const auto* text = lookUp (table))
                return text;

    return nullptr;
}

std::string Translations::translate (std::string_view key) const
{
    if (const auto* text = find (current, key))
        return *text;
    if (const auto* text = find (fallback, key))
        return *text;
    return std::string (key);
}
} // namespace runtime
