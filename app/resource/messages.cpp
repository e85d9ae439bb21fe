/*
 * Holds the interface texts in English and Chinese and answers lookups in the current language.
 * One array of keys and Chinese texts is the single source: makeTables turns it into a table per
 * locale, keys() keeps those tables for the whole run, and translations() builds its instance over
 * them. tr and interfaceFontFamily both go through that instance, so their result depends on the
 * locale at the moment of the call.
 */
#include "resource/messages.h"

namespace
{
// Key, then its zh_CN text. The texts are the product's own, spelling and spacing included.
const std::pair<const char*, const char*> chineseTexts[] = {
    { "RobotoCondensed",
      "SourceHanSansCN" },
    { "SEND",
      "发送量" },
    { "L",
      "左" },
    { "R",
      "右" },
    { "LOOPBACK",
      "内录" },
    { "MUTE",
      "静音" },
    { "MONO",
      "单声道混合" },
    { "DSPREC",
      "效果录入" },
    { "DSPMON",
      "原声录入" },
    { "USB PLAYBACK",
      "USB 回放" },
    { "OTG PLAYBACK",
      "OTG 回放" },
    { "REVERB",
      "混响" },
    { "TEMPO",
      "速度" },
    { "RATE",
      "精度/位深" },
    { "Reset",
      "重置" },
    { "WARINING: MIRAVEL DECK II WILL BE RESET, ARE YOU SURE TO CONTINUE?",
      "此操作将重置MIRAVEL DECK II,是否确认继续?" },
    { "OK",
      "继续" },
    { "NO",
      "取消" },
    { "Settings",
      "设置" },
    { "Firmware Update",
      "固件更新" },
    { "Help",
      "帮助" },
    { "About",
      "关于我们" },
    { "Read Manual",
      "说明书" },
    { "Feedback",
      "反馈" },
    { "Display Settings",
      "显示设置" },
    { "Clip",
      "Clip" },
    { "Peak",
      "Peak" },
    { "Top",
      "置顶" },
    { "Language",
      "语言" },
    { "Please check the file you want to update and try again. ",
      "请检查要更新的文件，然后再试一次。" },
    { "The firmware file is not compatible with your device. ",
      "此固件文件与您的设备不匹配。" },
    { "No Device Connected",
      "设备未连接" },
    { "Device Connected",
      "设备已连接" },
    { "Update",
      "固件升级" },
    { "Updating，please stay connected",
      "固件升级中,请保持连接" },
    { "Please select the firmware file(.bin) in location",
      "选择一个本产品固件并点击下方更新按钮" },
    { "Cannot update the firmware?",
      "如果您无法通过上面方式更新,请尝试以下步骤" },
    { "1.Press and hold the \"ON AIR/DIRECT\" button while revonnecting to USB",
      "1.同时按住ONAIR/DIRECT按钮并连接USB" },
    { "2.Launch software and click \"Update\" button. Browse and choose your firmware file. Wait till it is finished,restart your device,and DONE!",
      "2.在打开的软件中点击固件升级按钮,选择需要更新的固件,待进度条完成后,重启Miravel DeckⅡ即可正常使用" },
};

// Fills both tables in one pass, so the two locales have the same keys. The entry for MUTE becomes
// MUTE → MUTE under en_US and MUTE → 静音 under zh_CN.
runtime::Translations::Tables makeTables()
{
    runtime::Translations::Table english, chinese;
    for (const auto& [key, text] : chineseTexts)
    {
        english.emplace (key, key);
        chinese.emplace (key, text);
    }
    return { { "en_US", std::move (english) }, { "zh_CN", std::move (chinese) } };
}
} // namespace

const runtime::Translations::Tables& Messages::keys()
{
    static const auto tables = makeTables();
    return tables;
}

runtime::Translations& translations()
{
    // The argument calls keys() first, so the tables are complete before this instance exists and
    // outlive it when statics are destroyed.
    static runtime::Translations instance (Messages::keys(), runtime::Locale { "en", "US" });
    return instance;
}

juce::String tr (std::string_view key)
{
    // The Chinese texts are UTF-8 bytes, which the plain char constructor of juce::String would
    // misread.
    return juce::String::fromUTF8 (translations().translate (key).c_str());
}

juce::String interfaceFontFamily()
{
    return tr ("RobotoCondensed");
}
