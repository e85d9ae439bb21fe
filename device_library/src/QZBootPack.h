#pragma once

// One data file of a boot transfer, cut into 1024-byte blocks, and the messages that carry it:
//
//   0x500000A header  ID, Mark, blocks (2 bytes), size (4), base (4), sum (2), header sum (2)
//   0x500000C block   1024 bytes of the file, then their 16-bit sum (2)
//   0x500000B end     blocks (2), 55 55
//
// Every number little-endian; a sum is the byte sum modulo 65536. After each message the device
// answers with a word at data bytes 8 to 11: the status in the high 16 bits (1 = accepted), the
// low byte of the command it accepted in the low 16 bits.
//
// Pure functions; any thread. A pack in a device's boot queue is used under the device's lock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

struct QZBootBlock
{
    static constexpr std::size_t dataSize = 1024;
    // The block's bytes (the last block of a file filled up with zeros), then room for its sum.
    std::array<std::uint8_t, dataSize + 2> bytes {};
};

struct QZBootPack
{
    enum PackState : std::int32_t { headerNotSent = 0, headerSent = 1, nextBlockMayGo = -1, blockSent = 2 };

    std::uint8_t id = 0;
    std::uint8_t mark = 0;
    std::uint16_t blocks = 0;
    std::uint32_t size = 0;
    std::uint32_t base = 0;
    std::uint16_t sum = 0;
    std::uint16_t headerSum = 0;
    std::deque<QZBootBlock> blockList;   // the blocks not yet sent, in file order
    std::int32_t sent = 0;               // bytes sent in block messages, their sums included
    std::int32_t packState = headerNotSent;
    bool allBlocksSent = false;
};

namespace qz::boot
{
constexpr std::uint32_t headerCommand = 0x500000A;
constexpr std::uint32_t endCommand = 0x500000B;
constexpr std::uint32_t blockCommand = 0x500000C;
constexpr std::uint8_t messageTag = 18;

constexpr std::uint16_t accepted = 1;
constexpr std::uint16_t headerAccepted = 10;   // also after a block
constexpr std::uint16_t endAccepted = 11;
constexpr std::uint16_t blockAccepted = 12;

// The block count must fit its 16 bits.
constexpr std::uint64_t maxFileSize = 0xFFFFu * QZBootBlock::dataSize;

// The pack of a file of 1 to maxFileSize bytes; nothing for a file that is empty or too large.
std::optional<QZBootPack> makeBootPack (std::uint8_t id, std::uint8_t mark, std::uint32_t base,
                                        std::span<const std::uint8_t> file);

std::array<std::uint8_t, 16> headerData (const QZBootPack& pack);
std::array<std::uint8_t, 4> endData (const QZBootPack& pack);
// Writes the block's sum after its bytes; returns the block message's data.
std::span<const std::uint8_t> blockData (QZBootBlock& block);

// The acknowledgement word of a device's answer; nothing when its data cannot hold one.
std::optional<std::uint32_t> readAcknowledgement (const std::uint8_t* data, std::size_t count);
} // namespace qz::boot
