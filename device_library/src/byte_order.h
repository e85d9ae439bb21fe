#pragma once

// Numbers stored least significant byte first, read from bytes that came from outside. Pure; any
// thread.

#include <cstddef>
#include <cstdint>
#include <span>

namespace qz
{
// The number of sizeof (T) bytes at `offset`, or 0 when the bytes cannot supply it whole.
template <typename T>
T readLittleEndian (std::span<const std::uint8_t> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof (T))
        return 0;
    T value = 0;
    for (std::size_t i = sizeof (T); i-- > 0;)
        value = static_cast<T> ((value << 8) | bytes[offset + i]);
    return value;
}
} // namespace qz
