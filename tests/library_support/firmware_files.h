#pragma once

// Firmware files built in memory: the header with its section count and the identity marker,
// one entry per section, and the sections one after the other in the data area.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "byte_lists.h"

namespace firmware_testing
{
using testing_support::Bytes;

struct Section
{
    std::uint8_t type;
    Bytes data;
};

inline Bytes makeFile (const std::vector<Section>& sections)
{
    Bytes file (56, 0);
    const char marker[] = "ZKR-58";
    std::copy (marker, marker + 6, file.begin() + 12);
    file[34] = static_cast<std::uint8_t> (sections.size());

    std::uint32_t offset = 0;
    Bytes data;
    for (const auto& s : sections)
    {
        Bytes entry (16, 0);
        entry[3] = s.type;
        const auto off = testing_support::le32 (offset);
        const auto size = testing_support::le32 (static_cast<std::uint32_t> (s.data.size()));
        std::copy (off.begin(), off.end(), entry.begin() + 8);
        std::copy (size.begin(), size.end(), entry.begin() + 12);
        file.insert (file.end(), entry.begin(), entry.end());
        data.insert (data.end(), s.data.begin(), s.data.end());
        offset += static_cast<std::uint32_t> (s.data.size());
    }
    file.insert (file.end(), data.begin(), data.end());
    return file;
}
} // namespace firmware_testing
