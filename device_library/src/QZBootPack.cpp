/*
 * Cuts a file into fixed-size blocks and lays out the messages that carry them. makeBootPack fills
 * in the pack and runs headerData once to work out the header's own sum; headerData and endData
 * then read the finished pack, while blockData completes a block in place.
 */
#include "QZBootPack.h"

#include <algorithm>
#include <numeric>

#include "byte_order.h"

namespace qz::boot
{
namespace
{
// A large file can overflow the 32-bit total, but 65536 divides 2^32, so the low 16 bits stay
// right.
std::uint16_t sumOf (std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint16_t> (std::accumulate (bytes.begin(), bytes.end(), std::uint32_t { 0 }));
}

void putLittleEndian (std::uint8_t* to, std::uint32_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        to[i] = static_cast<std::uint8_t> (value >> (8 * i));
}
} // namespace

std::optional<QZBootPack> makeBootPack (std::uint8_t id, std::uint8_t mark, std::uint32_t base,
                                        std::span<const std::uint8_t> file)
{
    if (file.empty() || file.size() > maxFileSize)
        return std::nullopt;

    QZBootPack pack;
    pack.id = id;
    pack.mark = mark;
    pack.base = base;
    pack.size = static_cast<std::uint32_t> (file.size());
    // Rounds up: 1025 bytes give (1025 + 1023) / 1024 = 2 blocks. The size limit above keeps the
    // count within 65535.
    pack.blocks = static_cast<std::uint16_t> ((file.size() + QZBootBlock::dataSize - 1) / QZBootBlock::dataSize);
    pack.sum = sumOf (file);
    for (std::size_t offset = 0; offset < file.size(); offset += QZBootBlock::dataSize)
    {
        auto& block = pack.blockList.emplace_back();
        const auto part = file.subspan (offset, std::min (QZBootBlock::dataSize, file.size() - offset));
        std::copy (part.begin(), part.end(), block.bytes.begin());
    }
    // Every other field must be set by now: the header sum covers the 14 bytes before it, so its
    // own place, still zero here, does not count.
    const auto header = headerData (pack);
    pack.headerSum = sumOf (std::span (header).first (14));
    return pack;
}

std::array<std::uint8_t, 16> headerData (const QZBootPack& pack)
{
    std::array<std::uint8_t, 16> data {};
    data[0] = pack.id;
    data[1] = pack.mark;
    putLittleEndian (&data[2], pack.blocks, 2);
    putLittleEndian (&data[4], pack.size, 4);
    putLittleEndian (&data[8], pack.base, 4);
    putLittleEndian (&data[12], pack.sum, 2);
    putLittleEndian (&data[14], pack.headerSum, 2);
    return data;
}

std::array<std::uint8_t, 4> endData (const QZBootPack& pack)
{
    std::array<std::uint8_t, 4> data { 0, 0, 0x55, 0x55 };
    putLittleEndian (&data[0], pack.blocks, 2);
    return data;
}

std::span<const std::uint8_t> blockData (QZBootBlock& block)
{
    const auto blockBytes = std::span (block.bytes).first (QZBootBlock::dataSize);
    // The sum covers the zero filling too and leaves out its own two bytes, so a repeated call
    // gives the same result.
    putLittleEndian (&block.bytes[QZBootBlock::dataSize], sumOf (blockBytes), 2);
    return block.bytes;
}

std::optional<std::uint32_t> readAcknowledgement (const std::uint8_t* data, std::size_t count)
{
    if (data == nullptr || count < 12)
        return std::nullopt;
    return readLittleEndian<std::uint32_t> ({ data, count }, 8);
}
} // namespace qz::boot
