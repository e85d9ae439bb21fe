#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The application's two font families, under the names the interface uses:
//   "RobotoCondensed"  Roboto Condensed (Debian's fonts-roboto-unhinted)
//   "SourceHanSansCN"  Noto Sans CJK SC (Debian's fonts-noto-cjk)
// Each is read from its font file at its first use. Message thread only.
namespace fonts
{
inline const juce::String robotoCondensed { "RobotoCondensed" };
inline const juce::String sourceHanSansCN { "SourceHanSansCN" };

// The typeface of one of our families (regular or bold); nullptr for any other family name or
// when its font file is missing.
juce::Typeface::Ptr typefaceFor (const juce::String& family, bool bold = false);

// A font of `family` whose em size is `size` (the way text sizes are given in the design).
// Another family name, or a missing font file, gives JUCE's default sans-serif face.
juce::Font font (const juce::String& family, float size, bool bold = false);

// The family in which `text` is drawn: a Latin family cannot show Chinese, so a text that holds
// CJK characters is drawn in SourceHanSansCN (which has Latin letters too).
juce::String familyForText (const juce::String& family, const juce::String& text);

// A look and feel that resolves our family names, for fonts that JUCE makes by name (text
// editors, pop-up menus). Its default sans-serif font is RobotoCondensed.
class AppLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
};
} // namespace fonts
