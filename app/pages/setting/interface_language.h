#pragma once

#include <string>

// The interface language of the application, as the display settings show and switch it.
// Message thread only.

// The language code of the current locale ("zh", "en", ...), a deprecated code replaced by its
// current one ("iw" gives "he").
std::string currentLanguage();

// The language drop-down's items have these values.
constexpr int englishChoice = 1, chineseChoice = 2;

// The drop-down's value for the current language: chineseChoice for "zh", else englishChoice.
int languageChoice();

// Switches the application to en_US (englishChoice) or zh_CN (chineseChoice) and stores "en" or
// "zh" under "language_code" for the next start; any other value changes nothing. Gives whether
// it switched.
bool switchLanguage (int choice);
