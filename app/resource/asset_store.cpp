/*
 * Looks up embedded files by bare file name, after turning a logical path into the name the file
 * was embedded under.
 */
#include "resource/asset_store.h"

#include "AppAssets.h"

#include <string>
#include <unordered_map>

namespace asset_store
{
namespace
{
const std::unordered_map<std::string, std::string_view>& embeddedFiles()
{
    // Built on the first call and only read afterwards; C++ makes this initialisation run once
    // even with several threads. The views point at the embedded data and copy nothing.
    static const auto files = []
    {
        std::unordered_map<std::string, std::string_view> byFileName;

        for (int i = 0; i < AppAssets::namedResourceListSize; ++i)
        {
            int size = 0;

            // emplace keeps the first entry, so a second resource with the same file name would be
            // ignored.
            if (const auto* data = AppAssets::getNamedResource (AppAssets::namedResourceList[i], size))
                byFileName.emplace (AppAssets::originalFilenames[i], std::string_view (data, static_cast<size_t> (size)));
        }

        return byFileName;
    }();

    return files;
}

std::string embeddedName (std::string_view logicalName)
{
    const auto slash = logicalName.find_last_of ('/');
    std::string name (slash == std::string_view::npos ? logicalName : logicalName.substr (slash + 1));
    constexpr std::string_view png = ".png";

    // "assets/images/btn_close.png" becomes "btn_close.svg". The match is case-sensitive, and a
    // bare ".png" stays unchanged.
    if (name.size() > png.size() && name.compare (name.size() - png.size(), png.size(), png) == 0)
        name.replace (name.size() - png.size(), png.size(), ".svg");

    return name;
}
}

std::string_view find (std::string_view logicalName)
{
    const auto& files = embeddedFiles();
    const auto found = files.find (embeddedName (logicalName));
    return found == files.end() ? std::string_view() : found->second;
}
}
