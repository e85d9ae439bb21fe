/*
 * Chooses the per-user output folder and replaces files in it atomically. ReplacementFile::create
 * makes and checks the folder, then opens a temporary file inside it; the caller writes through
 * the descriptor and calls commit, which renames the file. File operations after the folder check
 * go through the folder's descriptor, so swapping the path later cannot redirect them.
 */
#include "tools/private_output.h"

#include <cerrno>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz::tools
{
namespace
{
constexpr const char* appFolderName = "/miravel-mix";

// An environment value that names an absolute path, without trailing separators; else empty.
std::string absoluteEnvironmentPath (const char* variable)
{
    const char* value = std::getenv (variable);
    std::string path = value != nullptr ? value : "";
    if (path.empty() || path.front() != '/')
        return {};
    // Stops at one character so that the root folder "/" survives.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string homeFolder()
{
    if (auto home = absoluteEnvironmentPath ("HOME"); ! home.empty())
        return home;
    // Without a usable HOME, the password database entry of the effective user decides.
    const auto* entry = ::getpwuid (::geteuid());
    return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

// mkdir -p with owner-only permissions for every folder it makes.
void createFolders (const std::string& folder)
{
    // For "/a/b" this makes "/a", then finds no further slash, and substr with npos yields the
    // whole "/a/b". Results are ignored because existing folders fail too; openPrivateFolder's
    // open shows whether the folder is there.
    for (std::size_t slash = folder.find ('/', 1); ; slash = folder.find ('/', slash + 1))
    {
        ::mkdir (folder.substr (0, slash).c_str(), 0700);
        if (slash == std::string::npos)
            break;
    }
}

int openPrivateFolder (const std::string& folder)
{
    if (folder.empty() || folder.front() != '/')
        return -1;
    createFolders (folder);

    const int fd = ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    // Checked on the descriptor, so the folder examined is the one used later. Group or world
    // write permission would let others replace names inside it.
    if (::fstat (fd, &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid()
        || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}

std::string randomSuffix()
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string suffix;
    // Each digit takes the low four bits of one draw, so 16 digits carry 64 bits.
    for (int i = 0; i < 16; ++i)
        suffix += digits[source() & 15u];
    return suffix;
}
} // namespace

std::string toolOutputFolder()
{
    // This folder is used as given, without appFolderName; the shared base folders below get it
    // appended.
    if (auto folder = absoluteEnvironmentPath ("MIRAVEL_TEMP_DIR"); ! folder.empty())
        return folder;
    if (auto runtime = absoluteEnvironmentPath ("XDG_RUNTIME_DIR"); ! runtime.empty())
        return runtime + appFolderName;
    if (auto cache = absoluteEnvironmentPath ("XDG_CACHE_HOME"); ! cache.empty())
        return cache + appFolderName;
    const auto home = homeFolder();
    return home.empty() ? std::string() : home + "/.cache" + appFolderName;
}

std::unique_ptr<ReplacementFile> ReplacementFile::create (const std::string& folder, const std::string& name)
{
    const int folderFd = openPrivateFolder (folder);
    if (folderFd < 0)
        return nullptr;

    // Only a name that already exists is worth another try with a new suffix; other errors end the
    // loop.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        auto temporaryName = "." + name + "." + randomSuffix();
        const int fileFd = ::openat (folderFd, temporaryName.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // From here the object owns both descriptors and its destructor closes them.
        if (fileFd >= 0)
            return std::unique_ptr<ReplacementFile> (new ReplacementFile (folderFd, fileFd, std::move (temporaryName), name));
        if (errno != EEXIST)
            break;
    }
    ::close (folderFd);
    return nullptr;
}

ReplacementFile::ReplacementFile (int folder, int file, std::string temporary, std::string target)
    : folderFd (folder), fileFd (file), temporaryName (std::move (temporary)), finalName (std::move (target))
{
}

ReplacementFile::~ReplacementFile()
{
    if (fileFd >= 0)
        ::close (fileFd);
    // Also covers a commit whose close or rename failed; after a successful one the temporary name
    // is gone.
    if (! committed)
        ::unlinkat (folderFd, temporaryName.c_str(), 0);
    ::close (folderFd);
}

bool ReplacementFile::commit()
{
    // Closed before the rename because close can still report a write error, which must keep the
    // old file in place.
    const bool closed = ::close (fileFd) == 0;
    // Cleared even when close failed, so that the destructor does not close the number again.
    fileFd = -1;
    committed = closed && ::renameat (folderFd, temporaryName.c_str(), folderFd, finalName.c_str()) == 0;
    return committed;
}
} // namespace qz::tools
