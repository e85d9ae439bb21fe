#pragma once

#include <memory>
#include <string>

namespace qz::tools
{
// The folder of this user's own that receives the tools' output, without a trailing separator:
// $MIRAVEL_TEMP_DIR when it is an absolute path, else $XDG_RUNTIME_DIR/miravel-mix, else
// $XDG_CACHE_HOME/miravel-mix or ~/.cache/miravel-mix. Empty when none can be named.
std::string toolOutputFolder();

// A new file that takes the place of `name` in a private folder only when committed: it is
// created under a unique temporary name (exclusively, never through a link) and renamed over
// `name`, so a reader sees the old file or the complete new one. Until a successful commit the
// folder is left as it was; the temporary file is removed. One thread at a time.
class ReplacementFile
{
public:
    // Creates `folder` (mode 0700, with any missing parents) when it is missing. Null when the folder
    // is not a real directory owned by this user that nobody else may write, or no file can be made.
    static std::unique_ptr<ReplacementFile> create (const std::string& folder, const std::string& name);
    ~ReplacementFile();

    ReplacementFile (const ReplacementFile&) = delete;
    ReplacementFile& operator= (const ReplacementFile&) = delete;

    // The new file, open for writing; valid until commit() or destruction.
    int descriptor() const noexcept { return fileFd; }

    // Closes the new file and moves it into place; false (and the folder unchanged) on failure.
    // Called at most once.
    bool commit();

private:
    ReplacementFile (int folderFd, int fileFd, std::string temporaryName, std::string finalName);

    int folderFd, fileFd;
    std::string temporaryName, finalName;
    bool committed = false;
};
} // namespace qz::tools
