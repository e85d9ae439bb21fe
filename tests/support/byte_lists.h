#pragma once

// Small byte-list builders for tests of the device protocol.

#include <algorithm>
#include <cstddef>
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
// The head of a message's payload: the command big-endian, the data length little-endian, 0 0.
inline Bytes payloadHead (std::uint32_t command, std::size_t length)
{
    return { static_cast<std::uint8_t> (command >> 24), static_cast<std::uint8_t> (command >> 16),
             static_cast<std::uint8_t> (command >> 8), static_cast<std::uint8_t> (command),
             static_cast<std::uint8_t> (length), static_cast<std::uint8_t> (length >> 8), 0, 0 };
}

// A chunk frame carrying `bytes` of a payload of `total` bytes at payload offset `offset`.
inline Bytes chunk (std::size_t total, std::size_t offset, const Bytes& bytes, std::uint8_t tag = 0x11)
{
    return join ({ { 0xF0, 0x21, 0x25, 0x7E, 0x4A, 0x55, 0x53, 0x48, tag, static_cast<std::uint8_t> (total & 0x7F),
                     static_cast<std::uint8_t> (total >> 7), static_cast<std::uint8_t> (offset & 0x7F),
                     static_cast<std::uint8_t> (offset >> 7) },
                   nibbles (bytes), { 0xF7 } });
}

// The uncompressed chunk frames of one whole message, 183 payload bytes each.
inline std::vector<Bytes> chunks (std::uint32_t command, const Bytes& data, std::uint8_t tag = 0x11)
{
    const auto payload = join ({ payloadHead (command, data.size()), data });
    std::vector<Bytes> frames;
    for (std::size_t offset = 0; offset < payload.size(); offset += 183)
    {
        const auto end = std::min (payload.size(), offset + 183);
        frames.push_back (chunk (payload.size(), offset, Bytes (payload.begin() + static_cast<long> (offset),
                                                                payload.begin() + static_cast<long> (end)), tag));
    }
    return frames;
}
} // namespace testing_support
