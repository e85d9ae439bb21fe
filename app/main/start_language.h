#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/plugins/preferences_store.h"
#include "runtime/translations.h"

// Reads one environment variable: its value, or none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string> (const char* name)>;

// The process's own environment.
EnvironmentLookup processEnvironment();

// The language code of the user's first preferred locale, from the locale settings in the order
// the C library reads them for messages: LANGUAGE (a colon-separated list; the first entry), then
// LC_ALL, LC_MESSAGES, LANG. Empty settings and the "C" and "POSIX" locales state no preference.
// The encoding and modifier ("de_DE.UTF-8@euro") are dropped and a deprecated language subtag is
// replaced by its current one ("iw" gives "he"). Without any preferred locale: "en".
std::string systemLanguage (const EnvironmentLookup& environment);

// The start language: the string stored under "language_code", or, when none is stored, the
// system's language, which is then stored there.
std::string startLanguage (plugins::PreferencesStore& store, const EnvironmentLookup& environment);

// The start locale: that language, without a country.
runtime::Locale startLocale (const std::string& languageCode);
