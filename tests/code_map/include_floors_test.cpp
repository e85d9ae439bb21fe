// The application's folders stand on floors, and an #include only goes down or stays on its floor:
// runtime, style → utils, resource, EventBus → UsbTool → model → widgets → pages → main. The device
// library never includes the application's headers, and no two units (a file's .h and .cpp
// together) include each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path sourceDir { MIRAVEL_SOURCE_DIR };

const std::map<std::string, int> floors {
    { "runtime", 0 }, { "style", 0 },
    { "utils", 1 }, { "resource", 1 }, { "EventBus", 1 },
    { "UsbTool", 2 }, { "model", 3 }, { "widgets", 4 }, { "pages", 5 }, { "main", 6 },
};

struct Include
{
    std::string from; // relative to the folder searched, e.g. "pages/reverb/reverb.cpp"
    std::string to;   // as written, e.g. "widgets/dropmenu.h"
};

std::vector<Include> quotedIncludes (const fs::path& folder)
{
    static const std::regex include { R"re(^\s*#\s*include\s+"([^"]+)")re" };
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator (folder))
    {
        const auto extension = entry.path().extension();
        if (! entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in (entry.path());
        for (std::string line; std::getline (in, line);)
        {
            std::smatch match;
            if (std::regex_search (line, match, include))
                found.push_back ({ fs::relative (entry.path(), folder).generic_string(), match[1] });
        }
    }
    return found;
}

std::string topFolder (const std::string& path) { return path.substr (0, path.find ('/')); }

std::string unitOf (const std::string& path) { return fs::path (path).replace_extension().generic_string(); }

TEST (IncludeFloors, TheApplicationIncludesOnlyItsOwnFloorOrBelow)
{
    const auto includes = quotedIncludes (sourceDir / "app");
    ASSERT_FALSE (includes.empty());
    for (const auto& [from, to] : includes)
    {
        const auto fromFloor = floors.find (topFolder (from));
        const auto toFloor = floors.find (topFolder (to));
        if (fromFloor == floors.end() || toFloor == floors.end())
            continue; // assets, generated headers, the device library's contract
        EXPECT_LE (toFloor->second, fromFloor->second) << from << " includes " << to;
    }
}

TEST (IncludeFloors, TheDeviceLibraryNeverIncludesTheApplication)
{
    for (const auto& [from, to] : quotedIncludes (sourceDir / "device_library"))
    {
        EXPECT_FALSE (floors.contains (topFolder (to))) << from << " includes " << to;
        EXPECT_FALSE (fs::exists (sourceDir / "app" / to)) << from << " includes " << to;
    }
}

TEST (IncludeFloors, NoTwoUnitsIncludeEachOther)
{
    std::map<std::string, std::set<std::string>> uses;
    for (const auto& [from, to] : quotedIncludes (sourceDir / "app"))
        if (unitOf (from) != unitOf (to))
            uses[unitOf (from)].insert (unitOf (to));
    for (const auto& [unit, used] : uses)
    {
        for (const auto& other : used)
        {
            const auto back = uses.find (other);
            EXPECT_FALSE (back != uses.end() && back->second.contains (unit)) << unit << " and " << other
                                                                             << " include each other";
        }
    }
}
} // namespace
