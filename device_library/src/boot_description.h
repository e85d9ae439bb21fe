#pragma once

// Boot description files: an INI file that names the data files of a boot transfer and gives
// each its identifier, mark and load address.
//
//   [General]
//   FirmwareNum = 1
//   [Firmware]
//   Patch = /boot.bin        ; beside the description file
//   Base = 0x08000000
//   ID = 1
//   Mark = 2
//
// A section whose name contains "General" supplies the General keys, one whose name contains
// "Firmware" the Firmware keys; names are compared exactly. Every Firmware key appends a value to
// its list, and the i-th values of the lists belong to pack i. Pure functions; any thread.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct QZBootConfig
{
    std::int32_t firmwareNum = 0;        // number of data files
    std::int32_t packSize = 0;           // read, not used
    std::vector<std::string> patch;      // data file paths, relative to the description's folder
    std::vector<std::uint32_t> base;     // load addresses
    std::vector<std::int32_t> check;     // read, not used
    std::vector<std::int32_t> id;
    std::vector<std::int32_t> mark;
};

namespace qz::boot
{
// An optional sign and the decimal digits up to the first other character; no digits give 0.
// The value wraps modulo 2^32.
std::int32_t parseDecimal (const char* text) noexcept;

// Every hexadecimal digit in order, other characters skipped (so "0x" does no harm); the low
// 32 bits.
std::uint32_t parseHex (const char* text) noexcept;

// The INI handler that fills a QZBootConfig (`config`); returns 1 so that reading goes on.
int bootIniHandler (void* config, const char* section, const char* name, const char* value);

// Reads a whole description; lines that cannot be parsed are skipped.
QZBootConfig readBootDescription (std::FILE* file);

// The i-th value of a list, 0 when the list has none.
template <typename T>
T valueAt (const std::vector<T>& list, std::size_t i)
{
    return i < list.size() ? list[i] : T {};
}
} // namespace qz::boot
