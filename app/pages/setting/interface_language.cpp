#include "pages/setting/interface_language.h"

#include "utils/screen_globals.h"
#include "resource/messages.h"

std::string currentLanguage()
{
    return runtime::Locale::parse (translations().locale().languageCode).languageCode;
}

int languageChoice()
{
    return currentLanguage() == "zh" ? chineseChoice : englishChoice;
}

bool switchLanguage (int choice)
{
    // Tested before anything is changed, so an unknown value leaves locale and preferences alone.
    if (choice != englishChoice && choice != chineseChoice)
        return false;
    const bool chinese = choice == chineseChoice;
    translations().setLocale (chinese ? runtime::Locale { "zh", "CN" } : runtime::Locale { "en", "US" });
    // Without preferences the switch still takes effect but is not stored.
    if (prefs != nullptr)
        prefs->setString ("language_code", chinese ? "zh" : "en");
    return true;
}
