/*
 * Loads two font families from disk on demand and answers requests by family name and weight. A
 * request goes through typefaceFor to a cache keyed by script and weight, which reads either a
 * plain font file or one face of a collection. Failures come back as null, and the callers that
 * need a font then turn to JUCE's own choice.
 */
#include "style/fonts.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fonts
{
namespace
{
const char* const robotoRegularFile = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf";
const char* const robotoBoldFile = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf";
const char* const notoCjkRegularFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const notoCjkBoldFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
const juce::String notoCjkFamily { "Noto Sans CJK SC" };

// The index of the face of `family` in a font collection file, found with FreeType.
std::optional<long> faceIndexOf (const char* path, const juce::String& family)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType (&library) != 0)
        return std::nullopt;
    std::optional<long> index;
    long faces = 1;
    // The face count is known only once a face is open, so the loop starts with 1 and takes the
    // real number from the first face. A face that fails to open ends the search without an index.
    for (long i = 0; i < faces && ! index; ++i)
    {
        FT_Face face = nullptr;
        if (FT_New_Face (library, path, i, &face) != 0)
            break;
        faces = face->num_faces;
        if (face->family_name != nullptr && family == face->family_name)
            index = i;
        FT_Done_Face (face);
    }
    FT_Done_FreeType (library);
    return index;
}

// JUCE opens the first face of a font collection. To reach another face, the collection's
// table of face offsets is rotated so that the wanted face comes first.
juce::Typeface::Ptr faceOfCollection (const char* path, const juce::String& family)
{
    const auto index = faceIndexOf (path, family);
    juce::MemoryBlock data;
    if (! index || ! juce::File (path).loadFileAsData (data))
        return nullptr;

    constexpr size_t headerSize = 12;
    auto* bytes = static_cast<uint8_t*> (data.getData());
    if (data.getSize() < headerSize || std::memcmp (bytes, "ttcf", 4) != 0)
        return nullptr;
    // The count is big-endian: bytes 0, 0, 0, 5 give 5 faces, and the file must then hold at least
    // 12 + 4 * 5 = 32 bytes before the offsets are touched.
    const auto faces = (size_t { bytes[8] } << 24) | (size_t { bytes[9] } << 16) | (size_t { bytes[10] } << 8) | bytes[11];
    const auto first = static_cast<size_t> (*index);
    if (first >= faces || data.getSize() < headerSize + 4 * faces)
        return nullptr;

    auto* offsets = bytes + headerSize;
    // With index 2 of 5, offsets A B C D E become C D E A B. The face data can stay put because
    // the offsets count from the start of the file.
    std::rotate (offsets, offsets + 4 * first, offsets + 4 * faces);
    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    // Confirms by name that JUCE opened the wanted face; another one counts as a failure.
    return typeface != nullptr && typeface->getName() == family ? typeface : nullptr;
}

juce::Typeface::Ptr load (const char* path)
{
    juce::MemoryBlock data;
    if (! juce::File (path).loadFileAsData (data) || data.isEmpty())
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

struct Key
{
    bool cjk;
    bool bold;
    auto operator<=> (const Key&) const = default;
};

// The loaded faces. Released when JUCE shuts down, like JUCE's own typeface cache.
class LoadedFaces : public juce::DeletedAtShutdown
{
public:
    // Resets the static instance pointer, so it does not outlast the object when JUCE deletes it.
    ~LoadedFaces() override { clearSingletonInstance(); }

    juce::Typeface::Ptr get (Key key)
    {
        if (const auto found = faces.find (key); found != faces.end())
            return found->second;

        juce::Typeface::Ptr typeface;
        if (key.cjk)
            typeface = faceOfCollection (key.bold ? notoCjkBoldFile : notoCjkRegularFile, notoCjkFamily);
        else
            typeface = load (key.bold ? robotoBoldFile : robotoRegularFile);
        // A missing bold face falls back to the regular one through the same cache; the recursion
        // ends there because bold is now false.
        if (typeface == nullptr && key.bold)
            typeface = get ({ key.cjk, false });
        // Null is stored too, so a missing file is not read again at each request.
        faces[key] = typeface;
        return typeface;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (LoadedFaces)

private:
    std::map<Key, juce::Typeface::Ptr> faces;
};

JUCE_IMPLEMENT_SINGLETON (LoadedFaces)

juce::Typeface::Ptr cached (Key key)
{
    return LoadedFaces::getInstance()->get (key);
}

bool isCjk (juce::juce_wchar c)
{
    return (c >= 0x2e80 && c <= 0x9fff)     // radicals, CJK symbols and punctuation, kana, ideographs
        || (c >= 0xac00 && c <= 0xd7af)     // hangul
        || (c >= 0xf900 && c <= 0xfaff)     // compatibility ideographs
        || (c >= 0xfe30 && c <= 0xfe4f)     // compatibility forms
        || (c >= 0xff00 && c <= 0xffef)     // full-width forms
        || (c >= 0x2150 && c <= 0x218f)     // number forms (Roman numerals as in "DeckⅡ")
        || (c >= 0x20000 && c <= 0x3ffff);  // supplementary ideographs
}
} // namespace

juce::Typeface::Ptr typefaceFor (const juce::String& family, bool bold)
{
    if (family == robotoCondensed)
        return cached ({ false, bold });
    if (family == sourceHanSansCN)
        return cached ({ true, bold });
    return nullptr;
}

juce::Font font (const juce::String& family, float size, bool bold)
{
    if (auto typeface = typefaceFor (family, bold))
        return juce::Font (typeface).withPointHeight (size);
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), size, bold ? juce::Font::bold : juce::Font::plain)
        .withPointHeight (size);
}

juce::String familyForText (const juce::String& family, const juce::String& text)
{
    if (family != robotoCondensed)
        return family;
    // One CJK character switches the whole text, so "DeckⅡ" is drawn in a single family: Ⅱ is
    // 0x2161, inside 0x2150 to 0x218f.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (isCjk (*p))
            return sourceHanSansCN;
    return family;
}

juce::Typeface::Ptr AppLookAndFeel::getTypefaceForFont (const juce::Font& f)
{
    auto family = f.getTypefaceName();
    // A font may carry JUCE's default name or a font file's own family name, so these are mapped
    // to the names typefaceFor knows. A name it does not know goes on to the base class.
    if (family == juce::Font::getDefaultSansSerifFontName())
        family = robotoCondensed;
    else if (family == notoCjkFamily)
        family = sourceHanSansCN;
    else if (family == "Roboto Condensed")
        family = robotoCondensed;

    if (auto typeface = typefaceFor (family, f.isBold()))
        return typeface;
    return LookAndFeel_V4::getTypefaceForFont (f);
}
} // namespace fonts
