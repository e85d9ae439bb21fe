/*
 * Checks the table of named switches and the translated texts. The switch tests work on fresh maps
 * and fix the key order, the start values and the handling of unknown keys. The text tests compare
 * the built-in tables with a full list of keys, then change the locale and follow a lookup through
 * its fallbacks. The translations object is shared by the whole process, so a test that changes
 * its locale has to put it back.
 */
#include <gtest/gtest.h>

#include "resource/buttonState.h"
#include "resource/messages.h"

namespace
{
TEST (ButtonStateMap, HoldsTheKeysInOrderWithTheirStartValues)
{
    const std::vector<std::string> keys {
        "comp", "eq1", "hpf1", "48v", "mute1", "solo1", "rev1", "inst", "eq2", "hpf2", "rev2", "solo2",
        "mute2", "dsprec", "dspmon", "mute", "mono", "loopback1", "loopback2", "mute3", "mute4", "efx",
        "monitor", "onair", "rate", "top", "hpf75sw1", "hpf100sw1", "hpf75sw2", "hpf100sw2", "compDefault",
        "instDefault", "eqDefault", "revDefault", "reverb",
    };
    const ButtonStateMap fresh;
    ASSERT_EQ (fresh.entries().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
    {
        EXPECT_EQ (fresh.entries()[i].first, keys[i]);
        // The two hpf75 switches start on and the others off.
        EXPECT_EQ (fresh.entries()[i].second, keys[i] == "hpf75sw1" || keys[i] == "hpf75sw2") << keys[i];
    }
    // The shared map is compared by size alone, as its values depend on what ran earlier in the
    // process.
    EXPECT_EQ (buttonStateMap.entries().size(), keys.size());
}

TEST (ButtonStateMap, KeysAreFixed)
{
    ButtonStateMap map;
    map.set ("mute1", true);
    EXPECT_TRUE (map["mute1"]);
    // toggle returns the new value: mute1 was set to true, so it gives false, while onair starts
    // false and gives true.
    EXPECT_FALSE (map.toggle ("mute1"));
    EXPECT_TRUE (map.toggle ("onair"));
    EXPECT_TRUE (map["onair"]);

    // An unknown key is ignored and not added: it still reads false, toggling it gives false, and
    // the map keeps its 35 entries.
    map.set ("nonsense", true);
    EXPECT_FALSE (map["nonsense"]);
    EXPECT_FALSE (map.toggle ("nonsense"));
    EXPECT_EQ (map.entries().size(), 35u);
}

// Every key with its Chinese text, as the product shows them.
const std::pair<const char*, const char*> expectedChinese[] = {
    { "RobotoCondensed", "SourceHanSansCN" },
    { "SEND", "发送量" },
    { "L", "左" },
    { "R", "右" },
    { "LOOPBACK", "内录" },
    { "MUTE", "静音" },
    { "MONO", "单声道混合" },
    { "DSPREC", "效果录入" },
    { "DSPMON", "原声录入" },
    { "USB PLAYBACK", "USB 回放" },
    { "OTG PLAYBACK", "OTG 回放" },
    { "REVERB", "混响" },
    { "TEMPO", "速度" },
    { "RATE", "精度/位深" },
    { "Reset", "重置" },
    { "WARINING: MIRAVEL DECK II WILL BE RESET, ARE YOU SURE TO CONTINUE?", "此操作将重置MIRAVEL DECK II,是否确认继续?" },
    { "OK", "继续" },
    { "NO", "取消" },
    { "Settings", "设置" },
    { "Firmware Update", "固件更新" },
    { "Help", "帮助" },
    { "About", "关于我们" },
    { "Read Manual", "说明书" },
    { "Feedback", "反馈" },
    { "Display Settings", "显示设置" },
    { "Clip", "Clip" },
    { "Peak", "Peak" },
    { "Top", "置顶" },
    { "Language", "语言" },
    { "Please check the file you want to update and try again. ", "请检查要更新的文件，然后再试一次。" },
    { "The firmware file is not compatible with your device. ", "此固件文件与您的设备不匹配。" },
    { "No Device Connected", "设备未连接" },
    { "Device Connected", "设备已连接" },
    { "Update", "固件升级" },
    { "Updating，please stay connected", "固件升级中,请保持连接" },
    { "Please select the firmware file(.bin) in location", "选择一个本产品固件并点击下方更新按钮" },
    { "Cannot update the firmware?", "如果您无法通过上面方式更新,请尝试以下步骤" },
    { "1.Press and hold the \"ON AIR/DIRECT\" button while revonnecting to USB", "1.同时按住ONAIR/DIRECT按钮并连接USB" },
    { "2.Launch software and click \"Update\" button. Browse and choose your firmware file. Wait till it is "
      "finished,restart your device,and DONE!",
      "2.在打开的软件中点击固件升级按钮,选择需要更新的固件,待进度条完成后,重启Miravel DeckⅡ即可正常使用" },
};

TEST (Messages, TablesHoldEveryKey)
{
    const auto& tables = Messages::keys();
    ASSERT_EQ (tables.size(), 2u);
    const auto& english = tables.at ("en_US");
    const auto& chinese = tables.at ("zh_CN");
    // Equal sizes together with the lookups below rule out both missing and extra keys. at()
    // throws for a missing key, which fails the test.
    EXPECT_EQ (english.size(), std::size (expectedChinese));
    EXPECT_EQ (chinese.size(), std::size (expectedChinese));
    for (const auto& [key, text] : expectedChinese)
    {
        // In the English table each key is its own text.
        EXPECT_EQ (english.at (key), key);
        EXPECT_EQ (chinese.at (key), text) << key;
    }
}

// Puts the shared translations back to their fallback locale, also when a test ends early.
struct LocaleGuard
{
    ~LocaleGuard() { translations().setLocale (translations().fallbackLocale()); }
};

TEST (Translations, LanguagesFallBackToEnglishThenToTheKey)
{
    // Declared first and so destroyed last: the reset runs after the listener handle and the
    // counter it refers to are gone.
    const LocaleGuard restore;
    auto& t = translations();
    int changes = 0;
    const auto listener = t.onLocaleChanged ([&] { ++changes; });

    // Holds only if earlier tests left the locale at its fallback.
    EXPECT_EQ (t.locale().name(), "en_US");
    EXPECT_EQ (tr ("Update"), "Update");
    EXPECT_EQ (interfaceFontFamily(), "RobotoCondensed");

    t.setLocale (runtime::Locale { "zh", "CN" });
    EXPECT_EQ (tr ("Update"), juce::String::fromUTF8 ("固件升级"));
    EXPECT_EQ (tr ("Clip"), "Clip");
    // The family is the same as the zh_CN text for the key "RobotoCondensed", so the font changes
    // with the language.
    EXPECT_EQ (interfaceFontFamily(), "SourceHanSansCN");
    EXPECT_EQ (tr ("not a key"), "not a key");

    t.setLocale (runtime::Locale::parse ("zh")); // the language alone finds the zh_CN table
    EXPECT_EQ (tr ("Top"), juce::String::fromUTF8 ("置顶"));

    t.setLocale (runtime::Locale::parse ("de"));
    EXPECT_EQ (tr ("Update"), "Update");
    // The trailing space belongs to the key; without it the lookup would miss.
    EXPECT_EQ (tr ("Please check the file you want to update and try again. "),
               "Please check the file you want to update and try again. ");
    EXPECT_EQ (interfaceFontFamily(), "RobotoCondensed");

    t.setLocale (runtime::Locale::parse ("de")); // unchanged: no notice
    // zh_CN, zh and the first de make three. Going from zh_CN to zh counts although both use the
    // same table.
    EXPECT_EQ (changes, 3);
}

TEST (Translations, OwnTablesLookUpExactThenLanguageThenFallback)
{
    runtime::Translations t ({ { "en_US", { { "a", "A" }, { "b", "B" } } },
                               { "en_GB", { { "c", "C-GB" } } },
                               { "pt_BR", { { "a", "A-BR" } } },
                               { "pt_PT", { { "a", "A-PT" }, { "b", "B-PT" } } } },
                             runtime::Locale::parse ("en_US"));
    // Neither Portuguese table has "c" and neither does en_US, so that lookup goes on to en_GB.
    // "b" stops at pt_PT before it reaches the "B" of en_US.
    t.setLocale (runtime::Locale::parse ("pt-BR"));
    EXPECT_EQ (t.translate ("a"), "A-BR"); // the exact locale
    EXPECT_EQ (t.translate ("b"), "B-PT"); // another table of the same language
    EXPECT_EQ (t.translate ("c"), "C-GB"); // the fallback's language
    EXPECT_EQ (t.translate ("d"), "d");    // the key itself
}

TEST (Translations, LocaleNames)
{
    EXPECT_EQ (runtime::Locale::parse ("zh_CN"), (runtime::Locale { "zh", "CN" }));
    // The old language codes iw and in become he and id. Names are written with an underscore even
    // if a hyphen was read, and without one when there is no country.
    EXPECT_EQ (runtime::Locale::parse ("iw"), (runtime::Locale { "he", "" }));
    EXPECT_EQ (runtime::Locale::parse ("in-ID").name(), "id_ID");
    EXPECT_EQ (runtime::Locale::parse ("en").name(), "en");
}
} // namespace
