#include "program_icon.h"

#include "RunnerIcon.h"

namespace runner
{
std::vector<juce::Image> programIcons()
{
    const auto picture = juce::Drawable::createFromImageData (RunnerIcon::miravelmix_svg, (size_t) RunnerIcon::miravelmix_svgSize);
    if (picture == nullptr)
        return {};
    std::vector<juce::Image> icons;
    for (const auto size : programIconSizes)
    {
        juce::Image icon (juce::Image::ARGB, size, size, true);
        juce::Graphics g (icon);
        picture->drawWithin (g, juce::Rectangle<float> ((float) size, (float) size), juce::RectanglePlacement::centred, 1.0f);
        icons.push_back (icon);
    }
    return icons;
}
} // namespace runner
