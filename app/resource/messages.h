#pragma once

#include <juce_core/juce_core.h>

#include "runtime/translations.h"

// The interface texts. The keys are the English texts; "en_US" maps each key to itself and
// "zh_CN" holds the Chinese texts. The first key names the interface font: its translation is
// the font family of the language ("RobotoCondensed", or "SourceHanSansCN" for Chinese).
struct Messages
{
    // Locale name ("en_US", "zh_CN") → key → text.
    static const runtime::Translations::Tables& keys();
};

// The application's translations over Messages, with the fallback en_US. The entry point picks
// the start locale; the display settings switch it. Message thread only.
runtime::Translations& translations();

// The text of `key` in the current language.
juce::String tr (std::string_view key);

// The interface font family of the current language (the translation of "RobotoCondensed").
juce::String interfaceFontFamily();
