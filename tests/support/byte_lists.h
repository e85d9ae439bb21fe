#pragma once

// Small byte-list builders for tests of the device protocol.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testing_support
{
using Bytes = std::vector<std::uint8_t>;

// Each byte as two data bytes, high nibble first.
inline Bytes nibbles (const Bytes& bytes)
{
    Bytes out;
    for (auto b : bytes)
    {
        out.push_back (static_cast<std::uint8_t> (b >> 4));
        out.push_back (static_cast<std::uint8_t> (b & 0x0F));
    }
    return out;
}

inline Bytes join (std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& part : parts)
        out.insert (out.end(), part.begin(), part.end());
    return out;
}

// A 32-bit value, least significant byte first.
inline Bytes le32 (std::uint32_t v)
{
    return { static_cast<std::uint8_t> (v), static_cast<std::uint8_t> (v >> 8), static_cast<std::uint8_t> (v >> 16),
             static_cast<std::uint8_t> (v >> 24) };
}
} // namespace testing_support
