/*
 * Builds the image paths of the master switches from a name pair, the language's set and the on or
 * off state.
 */
#include "pages/bus_controller/master_switch_images.h"

#include "resource/messages.h"
#include "style/fonts.h"

namespace master_switch_images
{
bool chineseSet()
{
    return tr (fonts::robotoCondensed.toStdString()) == fonts::sourceHanSansCN;
}

juce::String imageName (const Names& names, bool chinese, bool on)
{
    return juce::String ("assets/images/") + (chinese ? names.chinese : names.other) + (on ? "_on.png" : "_off.png");
}

ImageSwitch::ImageName images (const Names& names)
{
    // The pair is copied into the function, but chineseSet runs on each call, so a language change
    // shows at the next paint.
    return [names] (bool on) { return imageName (names, chineseSet(), on); };
}
} // namespace master_switch_images
