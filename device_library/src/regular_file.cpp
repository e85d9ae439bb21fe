/*
 * Opens a file by path, accepts it on the evidence of the open descriptor, and then either reads
 * it into memory or hands the descriptor to stdio. The object owns the descriptor until release
 * succeeds, with -1 meaning that it owns none.
 */
#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz
{
std::optional<RegularFile> RegularFile::open (const std::string& utf8Path, bool noFollow)
{
    if (utf8Path.empty())
        return std::nullopt;

    const int fd = ::open (utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0));
    if (fd < 0)
        return std::nullopt;

    struct stat info {};
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size < 0)
    {
        ::close (fd);
        return std::nullopt;
    }
    return RegularFile (fd, static_cast<std::uint64_t> (info.st_size));
}

RegularFile::RegularFile (RegularFile&& other) noexcept : fd (other.fd), length (other.length)
{
    // Without this the moved-from object's destructor would close the descriptor the new object
    // now uses.
    other.fd = -1;
}

RegularFile::~RegularFile()
{
    if (fd >= 0)
        ::close (fd);
}

std::optional<std::vector<std::uint8_t>> RegularFile::readAll()
{
    std::vector<std::uint8_t> bytes (static_cast<std::size_t> (length));
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const auto got = ::read (fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        // End of file before the recorded size; the resize below drops the unread tail.
        if (got == 0)
            break;
        done += static_cast<std::size_t> (got);
    }
    bytes.resize (done);
    return bytes;
}

std::FILE* RegularFile::release()
{
    std::FILE* stream = ::fdopen (fd, "r");
    // After a failed fdopen the descriptor stays here, and the destructor closes it.
    if (stream != nullptr)
        fd = -1;
    return stream;
}
} // namespace qz
