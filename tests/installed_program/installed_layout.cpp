/*
 * Builds two file lists that can be compared as text, the expected one from the header's constants
 * and the actual one from a folder on disk, and looks up single values in a desktop entry. Both
 * lists go through the same case-sensitive sort, so equal sets of files give equal lists.
 */
#include "installed_layout.h"

namespace installed_layout
{
juce::String pngIcon (int size)
{
    return "share/icons/hicolor/" + juce::String (size) + "x" + juce::String (size) + "/apps/miravel-mix.png";
}

juce::StringArray allFiles()
{
    juce::StringArray files { program, desktopEntry, metainfo, scalableIcon };
    for (const auto& library : privateLibraries)
        files.add (libraryFolder + "/" + library);
    for (const auto size : iconSizes)
        files.add (pngIcon (size));
    files.sort (false);
    return files;
}

juce::StringArray filesUnder (const juce::File& root)
{
    juce::StringArray files;
    for (const auto& file : root.findChildFiles (juce::File::findFiles, true))
        files.add (file.getRelativePathFrom (root));
    files.sort (false);
    return files;
}

juce::String desktopEntryValue (const juce::File& entry, const juce::String& key)
{
    juce::StringArray lines;
    entry.readLines (lines);
    auto inGroup = false;
    for (const auto& line : lines)
    {
        // Every header line opens or closes the group, so a key of the same name under another
        // header is passed over.
        if (line.startsWith ("["))
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && line.upToFirstOccurrenceOf ("=", false, false).trim() == key)
            return line.fromFirstOccurrenceOf ("=", false, false).trim();
    }
    // Also reached when the file can't be read, because `lines` then stays empty.
    return {};
}
} // namespace installed_layout
