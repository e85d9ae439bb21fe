/*
 * Loads a boot transfer in one pass: open and parse the description, compare the file count, then
 * resolve, read and pack each data file in list order. The result is all or nothing, because the
 * first error returns at once and drops the packs built so far. Paths are compared only after
 * links and ".." have been resolved on both sides.
 */
#include "boot_files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "boot_description.h"
#include "regular_file.h"

namespace qz::boot
{
namespace
{
std::optional<std::string> canonical (const std::string& path)
{
    // With a null buffer realpath allocates the result with malloc, hence the free deleter. It
    // fails for a path that does not exist.
    const std::unique_ptr<char, decltype (&std::free)> resolved (::realpath (path.c_str(), nullptr), &std::free);
    if (resolved == nullptr)
        return std::nullopt;
    return std::string (resolved.get());
}

bool isInside (const std::string& folder, const std::string& path)
{
    // The root already ends in its separator, so the general test below would wrongly look for a
    // second one at position 1.
    if (folder == "/")
        return path.size() > 1 && path.front() == '/';
    // The separator test keeps sibling folders out: for "/data/boot", the path "/data/boot2/a.bin"
    // shares the first ten characters but has '2' where '/' must stand.
    return path.size() > folder.size() + 1 && path.compare (0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The data file's bytes, or nothing when it cannot be opened, lies outside the (resolved) folder
// or is too large to send.
std::optional<std::vector<std::uint8_t>> readDataFile (const std::string& resolvedFolder, const std::string& path)
{
    const auto resolved = canonical (path);
    if (! resolved || ! isInside (resolvedFolder, *resolved))
        return std::nullopt;

    // Opens the resolved path, the one that was just compared with the folder, rather than the
    // name from the description.
    auto file = RegularFile::open (*resolved, true);
    if (! file || file->size() > maxFileSize)
        return std::nullopt;
    return file->readAll();
}

std::string folderOf (const std::string& absolutePath)
{
    // For "/fw/boot.ini" this is "/fw"; for "/boot.ini" it is empty, so a Patch value "/a.bin"
    // still joins to "/a.bin".
    return absolutePath.substr (0, absolutePath.rfind ('/'));
}
} // namespace

std::string dataFilePath (const std::string& absoluteDescriptionPath, const std::string& patch)
{
    return folderOf (absoluteDescriptionPath) + patch;
}

std::variant<std::deque<QZBootPack>, StartError> loadBootPacks (const std::string& utf8DescriptionPath,
                                                                bool firmwareUpdateRunning)
{
    std::error_code error;
    const auto absolute = utf8DescriptionPath.empty() ? std::filesystem::path()
                                                      : std::filesystem::absolute (utf8DescriptionPath, error);
    auto description = RegularFile::open (error ? std::string() : absolute.string());
    if (! description)
        return StartError::descriptionUnreadable;
    std::FILE* stream = description->release();
    if (stream == nullptr)
        return StartError::descriptionUnreadable;
    const auto config = readBootDescription (stream);
    std::fclose (stream);

    // Only Patch is held to the count. Shorter ID, Mark or Base lists pass, and valueAt supplies 0
    // for the values they lack.
    if (config.firmwareNum <= 0 || static_cast<std::size_t> (config.firmwareNum) != config.patch.size())
        return StartError::wrongFileCount;

    const auto descriptionPath = absolute.string();
    const auto folder = folderOf (descriptionPath);
    // An empty folder means the root, and realpath would fail on an empty string.
    const auto resolvedFolder = canonical (folder.empty() ? "/" : folder);

    std::deque<QZBootPack> packs;
    for (std::size_t i = 0; i < config.patch.size(); ++i)
    {
        const auto bytes = resolvedFolder ? readDataFile (*resolvedFolder, dataFilePath (descriptionPath, config.patch[i]))
                                          : std::nullopt;
        if (! bytes)
            return StartError::dataFileUnreadable;

        // ID and Mark keep only their low 8 bits, so 258 becomes 2.
        auto pack = makeBootPack (static_cast<std::uint8_t> (valueAt (config.id, i)),
                                  static_cast<std::uint8_t> (valueAt (config.mark, i)), valueAt (config.base, i), *bytes);
        if (! pack)
            continue;   // an empty file makes no pack
        // Tested only once a pack exists: an unreadable first file is reported as such even during
        // a firmware update, and a description with nothing but empty files yields an empty list.
        if (firmwareUpdateRunning)
            return StartError::firmwareUpdateRunning;
        packs.push_back (std::move (*pack));
    }
    return packs;
}
} // namespace qz::boot
