#pragma once

// Firmware files (.bin): a 56-byte header, a table of 16-byte section entries and the data area;
// every number little-endian. The parser works on the bytes of a whole file and never reads
// outside them. Pure functions; any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qz::firmware
{
// The header, field by field from the start of the file; a field the file cannot supply whole
// reads as 0. Only the section count steers the transfer; the rest is kept as read.
struct FirmwareFileHeader
{
    std::uint32_t number0 = 0;
    std::uint16_t number4 = 0;
    std::uint16_t number6 = 0;
    std::uint32_t number8 = 0;
    std::array<std::uint8_t, 16> identity {};   // bytes 12 to 17 hold the identity marker
    std::array<std::uint8_t, 4> raw28 {};
    std::uint8_t byte32 = 0;
    std::uint8_t byte33 = 0;
    std::uint8_t byte39 = 0;
    std::uint8_t sectionCount = 0;               // offset 34
    std::uint32_t number35 = 0;
    std::array<std::uint8_t, 16> raw40 {};
};

constexpr std::size_t headerSize = 56;
constexpr std::size_t entrySize = 16;

// The section types a file may carry, as indexes of per-type tables, and the order they are sent in.
enum SectionType : std::uint8_t { section0 = 0, section1 = 1, section2 = 2, section3 = 3, section16 = 16 };
constexpr std::array<std::uint8_t, 5> sectionTypes { section0, section1, section2, section3, section16 };
constexpr std::array<std::uint8_t, 4> sendingOrder { section0, section1, section16, section3 };
constexpr std::uint8_t allSectionsDone = 17;

// Index of a section type in per-type tables (0..4), or -1 for a type that is skipped.
int sectionSlot (std::uint8_t type) noexcept;

using Nibbles = std::vector<std::uint8_t>;

// Each byte b as the two bytes b >> 4 and b & 0x0F, in this order.
Nibbles toNibbles (const std::uint8_t* bytes, std::size_t count);

FirmwareFileHeader readFirmwareHeader (std::span<const std::uint8_t> file);

struct FirmwareImage
{
    FirmwareFileHeader header;
    std::array<Nibbles, sectionTypes.size()> sectionNibbles;   // by sectionSlot; empty when absent
};

// Why a file is refused; the values are the start results the host gets.
enum class FileError : std::int32_t
{
    notARegularFile = -2,      // no such file, an empty path, a folder, a FIFO, a device, unreadable
    sectionOutsideFile = -3,   // a section entry or a section's data reaches beyond the end
    tooLarge = -4              // more than maxFileSize bytes
};

// Larger than any image the mixer's flash holds; keeps a stray path from filling memory.
constexpr std::uint64_t maxFileSize = 64u * 1024u * 1024u;

// The sections of the accepted types; the last entry of a type counts.
std::variant<FirmwareImage, FileError> parseFirmwareFile (std::span<const std::uint8_t> file);

// Reads a regular file whole (size checked before anything is allocated) and parses it.
std::variant<FirmwareImage, FileError> readFirmwareFile (const std::string& utf8Path);
} // namespace qz::firmware
