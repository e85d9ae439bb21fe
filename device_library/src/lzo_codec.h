#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qz::lzo
{
// The largest output LZO1X-1 can produce for `length` input bytes (its documented worst case).
constexpr std::size_t worstCaseCompressedSize (std::size_t length) noexcept
{
    return length + length / 16 + 64 + 3;
}

// LZO1X-1 compression of `length` bytes. Any thread; no shared state.
std::vector<std::uint8_t> compress (const std::uint8_t* data, std::size_t length);

// Safe LZO1X decompression: nullopt for input that is not a valid stream, or whose output would
// exceed `maxOutput` bytes. Never reads or writes outside the given buffers. Any thread.
std::optional<std::vector<std::uint8_t>> decompress (const std::uint8_t* data, std::size_t length,
                                                     std::size_t maxOutput);
} // namespace qz::lzo
