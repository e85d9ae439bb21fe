#pragma once

#include <string_view>

// The assets embedded in App (images drawn as SVG, the module catalogue), found by the logical
// names the screens use: "assets/images/<name>.png" gives the SVG drawn for it ("<name>.svg"),
// any other name the file of that name ("assets/data/module_data.json"). Files are embedded by
// their file names, so the folders of a logical name do not take part in the match. Any thread.
namespace asset_store
{
// The asset's bytes (valid for the whole run), or an empty view when App holds no such asset.
std::string_view find (std::string_view logicalName);
}
