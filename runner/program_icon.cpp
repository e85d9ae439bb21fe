/*
 * Draws the embedded SVG anew at each size instead of scaling one bitmap, and gives an empty list
 * when the picture cannot be read or has no area.
 */
#include "program_icon.h"

#include "RunnerIcon.h"
#include "widgets/asset_image.h"

namespace runner
{
std::vector<juce::Image> programIcons()
{
    const auto picture = juce::Drawable::createFromImageData (RunnerIcon::miravelmix_svg, (size_t) RunnerIcon::miravelmix_svgSize);
    if (picture == nullptr)
        return {};
    const auto area = asset_image::ownArea (*picture); // its view box, margins included
    if (area.isEmpty())
        return {};
    std::vector<juce::Image> icons;
    for (const auto size : programIconSizes)
    {
        // Starts out transparent, so whatever a picture that is not square leaves uncovered stays
        // see-through.
        juce::Image icon (juce::Image::ARGB, size, size, true);
        juce::Graphics g (icon);
        picture->draw (g, 1.0f, juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                    .getTransformToFit (area, juce::Rectangle<float> ((float) size, (float) size)));
        icons.push_back (icon);
    }
    return icons;
}
} // namespace runner
