// Packs and the data of their messages, against the byte examples of the boot transfer.
#include <gtest/gtest.h>

#include "QZBootPack.h"
#include "byte_lists.h"

using testing_support::Bytes;
using testing_support::join;

namespace
{
// Copies the view into a vector, because std::span has no equality operator to compare with.
Bytes bytesOf (std::span<const std::uint8_t> span)
{
    return { span.begin(), span.end() };
}

// On failure it records the error and returns a default pack, so the calling test goes on to its
// own checks.
QZBootPack packOf (const Bytes& file, std::uint8_t id = 1, std::uint8_t mark = 2, std::uint32_t base = 0x08000000)
{
    auto pack = qz::boot::makeBootPack (id, mark, base, file);
    EXPECT_TRUE (pack.has_value());
    return pack.value_or (QZBootPack {});
}
} // namespace

TEST (BootPack, ThreeBytesGiveTheExampleHeaderBlockAndEnd)
{
    auto pack = packOf ({ 1, 2, 3 });
    // Low byte first throughout: id 1, mark 2, block count 1, size 3, base 0x08000000, file sum 6,
    // then the sum of the 14 bytes before it: 1 + 2 + 1 + 3 + 8 + 6 = 21 = 0x15.
    EXPECT_EQ (bytesOf (qz::boot::headerData (pack)), (Bytes { 1, 2, 1, 0, 3, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0x15, 0 }));
    ASSERT_EQ (pack.blockList.size(), 1u);
    EXPECT_EQ (bytesOf (qz::boot::blockData (pack.blockList.front())), join ({ { 1, 2, 3 }, Bytes (1021, 0), { 6, 0 } }));
    EXPECT_EQ (bytesOf (qz::boot::endData (pack)), (Bytes { 1, 0, 0x55, 0x55 }));
    EXPECT_EQ (pack.packState, QZBootPack::headerNotSent);
    EXPECT_EQ (pack.sent, 0);
    EXPECT_FALSE (pack.allBlocksSent);
}

TEST (BootPack, FilesAreCutInto1024ByteBlocksAndTheLastIsFilledWithZeros)
{
    Bytes file (1025);
    // The values wrap after 0xFF and repeat every 256 bytes, so byte 1024 is 0xF0 again.
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t> (0xF0 + i);

    auto exact = packOf (Bytes (file.begin(), file.begin() + 1024));
    // A file of exactly 1024 bytes must not get an empty second block.
    ASSERT_EQ (exact.blockList.size(), 1u);
    EXPECT_EQ (exact.blocks, 1);
    EXPECT_EQ (bytesOf (std::span (exact.blockList.front().bytes).first (1024)), Bytes (file.begin(), file.begin() + 1024));

    auto longer = packOf (file);
    ASSERT_EQ (longer.blockList.size(), 2u);
    EXPECT_EQ (longer.blocks, 2);
    EXPECT_EQ (longer.size, 1025u);
    // 1025 bytes of 0xF0 + i: sums taken modulo 65536.
    std::uint32_t sum = 0;
    // Four rounds of 0 to 255 and a last 0xF0 make 130800, more than 16 bits hold, so the pack's
    // sum has to wrap to 65264.
    for (auto b : file)
        sum += b;
    EXPECT_EQ (longer.sum, static_cast<std::uint16_t> (sum));
    const auto last = bytesOf (qz::boot::blockData (longer.blockList.back()));
    // A block carries the sum of its own bytes, here only 0xF0, not that of the file.
    EXPECT_EQ (last, join ({ { file.back() }, Bytes (1023, 0), { file.back(), 0 } }));

    const auto header = qz::boot::headerData (longer);
    std::uint32_t headerSum = 0;
    for (std::size_t i = 0; i < 14; ++i)
        headerSum += header[i];
    EXPECT_EQ (header[14] | (header[15] << 8), static_cast<int> (headerSum & 0xFFFF));
    EXPECT_EQ (bytesOf (qz::boot::endData (longer)), (Bytes { 2, 0, 0x55, 0x55 }));
}

TEST (BootPack, EmptyFilesMakeNoPack)
{
    EXPECT_FALSE (qz::boot::makeBootPack (1, 2, 3, {}).has_value());
}

TEST (BootPack, AnAcknowledgementWordNeedsTwelveDataBytes)
{
    // The word starts at byte 8, low byte first: the lower half is the code 12, the upper half the
    // status 1. Bytes after the twelfth are ignored.
    const Bytes twelve { 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 1, 0 };
    EXPECT_EQ (qz::boot::readAcknowledgement (twelve.data(), twelve.size()), 0x1000Cu);
    EXPECT_EQ (qz::boot::readAcknowledgement (twelve.data(), 11), std::nullopt);
    EXPECT_EQ (qz::boot::readAcknowledgement (nullptr, 12), std::nullopt);
    const Bytes longer { 9, 9, 9, 9, 9, 9, 9, 9, 0x0B, 0, 2, 0, 7, 7 };
    EXPECT_EQ (qz::boot::readAcknowledgement (longer.data(), longer.size()), 0x2000Bu);
}
