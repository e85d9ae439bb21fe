/*
 * Turns the bytes of a firmware file into header fields and nibble-coded sections, or into the
 * reason the file is refused. readFirmwareFile opens the file, limits its size and passes its
 * bytes to parseFirmwareFile, which reads the header, walks the section table and only then copies
 * section data. The image owns its copies, so the file bytes may go once parsing is done.
 */
#include "firmware_file.h"

#include "byte_order.h"
#include "regular_file.h"

namespace qz::firmware
{
namespace
{
// An offset past the end gives 0 instead of a read outside the span, so the header can be read
// from a file of any length.
std::uint8_t readByte (std::span<const std::uint8_t> file, std::size_t offset)
{
    return offset < file.size() ? file[offset] : std::uint8_t { 0 };
}

// A block cut off by the end of the file keeps the bytes that exist, followed by zeros.
template <std::size_t N>
std::array<std::uint8_t, N> readRaw (std::span<const std::uint8_t> file, std::size_t offset)
{
    std::array<std::uint8_t, N> raw {};
    for (std::size_t i = 0; i < N; ++i)
        raw[i] = readByte (file, offset + i);
    return raw;
}
} // namespace

int sectionSlot (std::uint8_t type) noexcept
{
    // The slot is the position in sectionTypes, not the type value: type 16 gives slot 4, type 4
    // gives -1.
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
        // 0xA7 becomes 0x0A, then 0x07.
        out[2 * i] = static_cast<std::uint8_t> (bytes[i] >> 4);
        out[2 * i + 1] = static_cast<std::uint8_t> (bytes[i] & 0x0F);
    }
    return out;
}

FirmwareFileHeader readFirmwareHeader (std::span<const std::uint8_t> file)
{
    FirmwareFileHeader h;
    h.number0 = readLittleEndian<std::uint32_t> (file, 0);
    h.number4 = readLittleEndian<std::uint16_t> (file, 4);
    h.number6 = readLittleEndian<std::uint16_t> (file, 6);
    h.number8 = readLittleEndian<std::uint32_t> (file, 8);
    h.identity = readRaw<16> (file, 12);
    h.raw28 = readRaw<4> (file, 28);
    h.byte32 = readByte (file, 32);
    h.byte33 = readByte (file, 33);
    h.sectionCount = readByte (file, 34);
    h.number35 = readLittleEndian<std::uint32_t> (file, 35);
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
    // Three sections put the data area at 56 + 3 * 16 = 104. This check also covers the whole
    // table, so the loop below can index entries directly. With a count of 0 even a file shorter
    // than the header parses, to an image without sections.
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
        // Entries of unknown types are skipped before their range is looked at, so a bad range
        // there does not refuse the file.
        const int slot = sectionSlot (file[entry + 3]);
        if (slot < 0)
            continue;
        // Section offsets count from the data area. The sum is done in 64 bits because two 32-bit
        // numbers from the file could wrap in 32 and slip past the check below.
        const std::uint64_t start = dataArea + readLittleEndian<std::uint32_t> (file, entry + 8);
        const std::uint64_t size = readLittleEndian<std::uint32_t> (file, entry + 12);
        if (start + size > file.size())
            return FileError::sectionOutsideFile;
        // A later entry of the same type replaces the earlier one, though the earlier range had to
        // be valid too.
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
    auto file = RegularFile::open (utf8Path);
    if (! file)
        return FileError::notARegularFile;
    if (file->size() > maxFileSize)
        return FileError::tooLarge;
    const auto bytes = file->readAll();
    if (! bytes)
        return FileError::notARegularFile;
    return parseFirmwareFile (*bytes);
}
} // namespace qz::firmware
