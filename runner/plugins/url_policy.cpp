/*
 * Decides whether a text may be opened as an address. isLaunchableUrl turns away empty text and
 * control characters first, then splits at the first ":" and applies the rule of the scheme it
 * finds. A scheme other than http, https and mailto is refused.
 */
#include "plugins/url_policy.h"

namespace runner
{
namespace
{
bool hasControlCharacter (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029)
            return true;
    }
    return false;
}

bool hasHost (const juce::String& rest)
{
    // rest follows "//": the authority ends at the first "/", "?" or "#".
    const auto authority = rest.upToFirstOccurrenceOf ("/", false, false)
                               .upToFirstOccurrenceOf ("?", false, false)
                               .upToFirstOccurrenceOf ("#", false, false);
    // Skips user details before the host: "user@:80" leaves ":80", which has a port but no host
    // and is refused.
    const auto host = authority.fromLastOccurrenceOf ("@", false, false);
    return host.isNotEmpty() && ! host.startsWithChar (':');
}
} // namespace

bool isLaunchableUrl (const juce::String& url)
{
    if (url.isEmpty() || hasControlCharacter (url))
        return false;
    const auto scheme = url.upToFirstOccurrenceOf (":", false, false).toLowerCase();
    // Empty when there is no colon, so a bare "http" or "mailto" is refused below.
    const auto rest = url.fromFirstOccurrenceOf (":", false, false);
    if (scheme == "http" || scheme == "https")
        return rest.startsWith ("//") && hasHost (rest.substring (2));
    if (scheme == "mailto")
        return rest.isNotEmpty();
    return false;
}
} // namespace runner
