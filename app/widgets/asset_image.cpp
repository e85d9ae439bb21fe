/*
 * Turns a logical image name into parsed artwork, and that into bitmaps of an exact pixel size.
 * draw measures its target in physical pixels and asks render, which looks in the image cache and
 * on a miss gets the artwork from drawable, where each file name is parsed once. Both caches sit
 * in one JUCE singleton used without a lock, so calls must stay on one thread.
 */
#include "widgets/asset_image.h"

#include "resource/asset_store.h"

#include <map>
#include <memory>
#include <tuple>

namespace asset_image
{
namespace
{
// The embedded files keep their own file names, so two logical names that differ only in their
// folders name one image.
juce::String artworkKey (const juce::String& logicalName)
{
    // A name without a slash is kept whole; "assets/images/a/x.png" gives "x.png".
    return logicalName.fromLastOccurrenceOf ("/", false, false);
}

std::unique_ptr<juce::Drawable> parse (const juce::String& logicalName)
{
    const auto bytes = asset_store::find (logicalName.toStdString());
    if (bytes.empty())
        return nullptr;
    return juce::Drawable::createFromImageData (bytes.data(), bytes.size());
}

using ImageKey = std::tuple<juce::String, int, int>;
constexpr std::size_t maxCachedImages = 512; // sizes change with the window; drop all when full

// The parsed artwork (components) and the rendered images, released when JUCE shuts down.
struct Cache : private juce::DeletedAtShutdown
{
    std::map<juce::String, std::unique_ptr<juce::Drawable>> parsed;
    std::map<ImageKey, juce::Image> images;

    ~Cache() override { clearSingletonInstance(); }
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Cache)
};
JUCE_IMPLEMENT_SINGLETON (Cache)
}

const juce::Drawable* drawable (const juce::String& logicalName)
{
    auto& parsed = Cache::getInstance()->parsed;
    const auto key = artworkKey (logicalName);
    auto found = parsed.find (key);
    // A name without artwork is stored too, as a null pointer, so it is not searched for again.
    // Entries are not removed before shutdown, which keeps the returned pointer valid until then.
    if (found == parsed.end())
        found = parsed.emplace (key, parse (logicalName)).first;
    return found->second.get();
}

juce::Rectangle<float> ownArea (const juce::Drawable& art)
{
    // The artwork's own area is its view box, transparent margins included.
    const auto* composite = dynamic_cast<const juce::DrawableComposite*> (&art);
    return composite != nullptr ? composite->getContentArea() : art.getDrawableBounds();
}

juce::Image render (const juce::String& logicalName, int width, int height)
{
    // The upper limit bounds memory: 8192 x 8192 ARGB pixels already take 256 MB.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return {};
    auto& cache = Cache::getInstance()->images;
    const ImageKey key { artworkKey (logicalName), width, height };
    if (const auto found = cache.find (key); found != cache.end())
        return found->second;

    juce::Image image;
    if (const auto* art = drawable (logicalName))
    {
        image = juce::Image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        const auto area = ownArea (*art);
        if (! area.isEmpty())
            art->draw (g, 1.0f, juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                                    .getTransformToFit (area, { 0.0f, 0.0f, (float) width, (float) height }));
    }
    // juce::Image is a reference-counted handle, so emptying the cache does not harm copies that
    // callers still hold. An invalid image is cached like any other.
    if (cache.size() >= maxCachedImages)
        cache.clear();
    cache.emplace (key, image);
    return image;
}

void draw (juce::Graphics& g, const juce::String& logicalName, juce::Rectangle<float> area, float opacity)
{
    if (area.isEmpty() || ! area.isFinite())
        return;
    // An area 100.4 wide on an output with scale 1.5 asks for 150.6 pixels, rounded to a bitmap
    // 151 wide.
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
