/*
 * Paints the image named for a boolean state and turns a release inside its bounds into onTap;
 * update() feeds keyed states through setOn(), which owners of unkeyed ones call directly.
 */
#include "widgets/image_switch.h"

#include "resource/buttonState.h"
#include "runtime/action_scope.h"
#include "widgets/asset_image.h"

ImageSwitch::ImageName ImageSwitch::images (juce::String onImage, juce::String offImage)
{
    return [onImage = std::move (onImage), offImage = std::move (offImage)] (bool on) { return on ? onImage : offImage; };
}

// The initialiser of shown reads the member, since key is already moved from; stateKey must stay
// declared before shown.
ImageSwitch::ImageSwitch (std::string key, ImageName imageName)
    : stateKey (std::move (key)), image (std::move (imageName)), shown (buttonStateMap[stateKey])
{
}

ImageSwitch::ImageSwitch (ImageName imageName) : image (std::move (imageName)) {}

void ImageSwitch::update()
{
    if (! stateKey.empty())
        setOn (buttonStateMap[stateKey]);
}

void ImageSwitch::setOn (bool on)
{
    // An image name that changes without the state gets no repaint from here.
    if (on == shown)
        return;
    shown = on;
    repaint();
}

void ImageSwitch::paint (juce::Graphics& g)
{
    asset_image::draw (g, image (shown), getLocalBounds().toFloat());
}

// A tap leaves shown alone; the picture follows at the next update() or setOn().
void ImageSwitch::mouseUp (const juce::MouseEvent& e)
{
    // The release belongs to the press that started inside; it counts only inside as well.
    if (onTap && isEnabled() && getLocalBounds().toFloat().contains (e.position))
        runtime::runAction (*this, onTap);
}
