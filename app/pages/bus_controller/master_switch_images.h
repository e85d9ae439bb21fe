#pragma once

#include "widgets/image_switch.h"

// The artwork of the master section's switches: a Chinese set and another, chosen by the
// interface language at paint time. Message thread (the language is read there).
namespace master_switch_images
{
struct Names
{
    const char* chinese; // e.g. "ctl_btn_mute_chinese"
    const char* other;   // e.g. "ctl_btn_mute_english"
};

inline constexpr Names dspRec { "ctl_btn_dsprec_chinese", "ctl_btn_dsprec" };
inline constexpr Names dspMon { "ctl_btn_dspmon_chinese", "ctl_btn_dspmon" };
inline constexpr Names mute { "ctl_btn_mute_chinese", "ctl_btn_mute_english" };
inline constexpr Names mono { "ctl_btn_mono_chinese", "ctl_btn_mono_english" };

// Whether the Chinese set shows: the translation of the font key "RobotoCondensed" is
// "SourceHanSansCN".
bool chineseSet();

// "assets/images/<name>_on.png" or "…_off.png" of the set. Pure.
juce::String imageName (const Names& names, bool chinese, bool on);

// The switch's image for a state, in the set of the current language.
ImageSwitch::ImageName images (const Names& names);
} // namespace master_switch_images
