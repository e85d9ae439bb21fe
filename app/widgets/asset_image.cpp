#include "widgets/asset_image.h"

#include "AppAssets.h"

#include <map>
#include <memory>
#include <tuple>

namespace asset_image
{
namespace
{
// "assets/images/global/golbal_eq_bg1.png" -> "golbal_eq_bg1.svg": the embedded files keep their
// own file names.
juce::String artworkFileName (const juce::String& logicalName)
{
    auto name = logicalName.fromLastOccurrenceOf ("/", false, false);
    if (name.endsWithIgnoreCase (".png"))
        name = name.dropLastCharacters (4) + ".svg";
    return name;
}

std::unique_ptr<juce::Drawable> parse (const juce::String& fileName)
{
    for (int i = 0; i < AppAssets::namedResourceListSize; ++i)
    {
        if (fileName != AppAssets::originalFilenames[i])
            continue;
        int size = 0;
        const auto* data = AppAssets::getNamedResource (AppAssets::namedResourceList[i], size);
        if (data == nullptr || size <= 0)
            return nullptr;
        return juce::Drawable::createFromImageData (data, static_cast<size_t> (size));
    }
    return nullptr;
}

using ImageKey = std::tuple<juce::String, int, int>;
constexpr std::size_t maxCachedImages = 512; // sizes change with the window; drop all when full
}

const juce::Drawable* drawable (const juce::String& logicalName)
{
    static std::map<juce::String, std::unique_ptr<juce::Drawable>> parsed;
    const auto fileName = artworkFileName (logicalName);
    auto found = parsed.find (fileName);
    if (found == parsed.end())
        found = parsed.emplace (fileName, parse (fileName)).first;
    return found->second.get();
}

juce::Image render (const juce::String& logicalName, int width, int height)
{
    static std::map<ImageKey, juce::Image> cache;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return {};
    const ImageKey key { artworkFileName (logicalName), width, height };
    if (const auto found = cache.find (key); found != cache.end())
        return found->second;

    juce::Image image;
    if (const auto* art = drawable (logicalName))
    {
        image = juce::Image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        art->drawWithin (g, { 0.0f, 0.0f, (float) width, (float) height }, juce::RectanglePlacement::stretchToFit, 1.0f);
    }
    if (cache.size() >= maxCachedImages)
        cache.clear();
    cache.emplace (key, image);
    return image;
}

void draw (juce::Graphics& g, const juce::String& logicalName, juce::Rectangle<float> area, float opacity)
{
    if (area.isEmpty() || ! area.isFinite())
        return;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto image = render (logicalName, juce::roundToInt (area.getWidth() * scale),
                               juce::roundToInt (area.getHeight() * scale));
    if (! image.isValid())
        return;
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}
}
