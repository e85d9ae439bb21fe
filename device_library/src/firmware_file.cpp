#include "firmware_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz::firmware
{
namespace
{
// Little-endian number of N bytes at offset, or 0 when the file cannot supply it whole.
template <typename T>
T readNumber (std::span<const std::uint8_t> file, std::size_t offset)
{
    if (offset + sizeof (T) > file.size())
        return 0;
    T value = 0;
    for (std::size_t i = sizeof (T); i-- > 0;)
        value = static_cast<T> ((value << 8) | file[offset + i]);
    return value;
}

std::uint8_t readByte (std::span<const std::uint8_t> file, std::size_t offset)
{
    return offset < file.size() ? file[offset] : std::uint8_t { 0 };
}

template <std::size_t N>
std::array<std::uint8_t, N> readRaw (std::span<const std::uint8_t> file, std::size_t offset)
{
    std::array<std::uint8_t, N> raw {};
    for (std::size_t i = 0; i < N; ++i)
        raw[i] = readByte (file, offset + i);
    return raw;
}

struct FileCloser
{
    int fd;
    ~FileCloser() { ::close (fd); }
};
} // namespace

int sectionSlot (std::uint8_t type) noexcept
{
    for (std::size_t i = 0; i < sectionTypes.size(); ++i)
        if (sectionTypes[i] == type)
            return static_cast<int> (i);
    return -1;
}

Nibbles toNibbles (const std::uint8_t* bytes, std::size_t count)
{
    Nibbles out (count * 2);
    for (std::size_t i = 0; i < count; ++i)
    {
        out[2 * i] = static_cast<std::uint8_t> (bytes[i] >> 4);
        out[2 * i + 1] = static_cast<std::uint8_t> (bytes[i] & 0x0F);
    }
    return out;
}

FirmwareFileHeader readFirmwareHeader (std::span<const std::uint8_t> file)
{
    FirmwareFileHeader h;
    h.number0 = readNumber<std::uint32_t> (file, 0);
    h.number4 = readNumber<std::uint16_t> (file, 4);
    h.number6 = readNumber<std::uint16_t> (file, 6);
    h.number8 = readNumber<std::uint32_t> (file, 8);
    h.identity = readRaw<16> (file, 12);
    h.raw28 = readRaw<4> (file, 28);
    h.byte32 = readByte (file, 32);
    h.byte33 = readByte (file, 33);
    h.sectionCount = readByte (file, 34);
    h.number35 = readNumber<std::uint32_t> (file, 35);
    h.byte39 = readByte (file, 39);
    h.raw40 = readRaw<16> (file, 40);
    return h;
}

std::variant<FirmwareImage, FileError> parseFirmwareFile (std::span<const std::uint8_t> file)
{
    FirmwareImage image;
    image.header = readFirmwareHeader (file);

    const std::uint64_t count = image.header.sectionCount;
    const std::uint64_t dataArea = headerSize + entrySize * count;
    if (count > 0 && dataArea > file.size())
        return FileError::sectionOutsideFile;

    // Every range is checked before any section is copied.
    struct Range { int slot; std::uint64_t start; std::uint64_t size; };
    std::array<Range, sectionTypes.size()> chosen {};
    for (auto& range : chosen)
        range.slot = -1;

    for (std::uint64_t i = 0; i < count; ++i)
    {
        const auto entry = static_cast<std::size_t> (headerSize + entrySize * i);
        const int slot = sectionSlot (file[entry + 3]);
        if (slot < 0)
            continue;
        const std::uint64_t start = dataArea + readNumber<std::uint32_t> (file, entry + 8);
        const std::uint64_t size = readNumber<std::uint32_t> (file, entry + 12);
        if (start + size > file.size())
            return FileError::sectionOutsideFile;
        chosen[static_cast<std::size_t> (slot)] = { slot, start, size };
    }

    for (const auto& range : chosen)
        if (range.slot >= 0)
            image.sectionNibbles[static_cast<std::size_t> (range.slot)]
                = toNibbles (file.data() + range.start, static_cast<std::size_t> (range.size));
    return image;
}

std::variant<FirmwareImage, FileError> readFirmwareFile (const std::string& utf8Path)
{
    if (utf8Path.empty())
        return FileError::notARegularFile;

    // Non-blocking, so that opening a FIFO does not wait for a writer; the type is then checked
    // on the opened file itself.
    const int fd = ::open (utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileError::notARegularFile;
    const FileCloser closer { fd };

    struct stat info {};
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size < 0)
        return FileError::notARegularFile;
    const auto size = static_cast<std::uint64_t> (info.st_size);
    if (size > maxFileSize)
        return FileError::tooLarge;

    std::vector<std::uint8_t> bytes (static_cast<std::size_t> (size));
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const auto got = ::read (fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileError::notARegularFile;
        if (got == 0)
            break;   // the file shrank: parse what is there
        done += static_cast<std::size_t> (got);
    }
    bytes.resize (done);
    return parseFirmwareFile (bytes);
}
} // namespace qz::firmware
