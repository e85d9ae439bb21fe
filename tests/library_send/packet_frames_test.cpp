// The device's packet protocol as pure functions: nibble code, direct frames, payloads.
#include <gtest/gtest.h>

#include <numeric>

#include "lzo_codec.h"
#include "packet_protocol.h"
#include "scripted_device.h"

using library_testing::Bytes;
using library_testing::hex;
namespace packet = qz::packet;

namespace
{
// Takes the whole message with its F0 and F7, so a test can compare complete frames.
Bytes rawBytes (const juce::MidiMessage& message)
{
    return Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize());
}
} // namespace

TEST (NibbleCode, CodesHighNibbleFirstAndDecodesBack)
{
    const Bytes source { 0x00, 0xAB, 0x7F, 0xF0, 0x0C };
    Bytes coded (2 * source.size());
    const auto sum = packet::encodeNibbles (coded.data(), source.data(), source.size());
    EXPECT_EQ (coded, hex ("00 00 0A 0B 07 0F 0F 00 00 0C"));
    // The result is the sum of the nibbles modulo 128: 10 + 11 + 7 + 15 + 15 + 12 = 70, which the
    // mask leaves as it is.
    EXPECT_EQ (sum, (0xA + 0xB + 0x7 + 0xF + 0xF + 0xC) & 0x7F);

    Bytes decoded (source.size());
    EXPECT_EQ (packet::decodeNibbles (decoded.data(), coded.data(), coded.size()), source.size());
    EXPECT_EQ (decoded, source);
}

TEST (NibbleCode, DecodingDropsAnOddLastByte)
{
    const auto coded = hex ("0A 0B 0C");
    Bytes decoded (1);
    // Three coded bytes hold one whole pair, so one byte is written and the buffer of one is large
    // enough.
    EXPECT_EQ (packet::decodeNibbles (decoded.data(), coded.data(), coded.size()), 1u);
    EXPECT_EQ (decoded[0], 0xAB);
}

TEST (NibbleCode, MoreThanTheBlockLimitCodesNothing)
{
    const Bytes source (packet::maxNibbleBlock + 1, 0x55);
    Bytes coded (2 * source.size(), 0xEE);
    EXPECT_EQ (packet::encodeNibbles (coded.data(), source.data(), source.size()), 0);
    // The returned 0 alone does not prove a refusal, since a block of zeros also sums to 0. The
    // untouched 0xEE fill does.
    EXPECT_EQ (coded, Bytes (coded.size(), 0xEE));
}

TEST (DirectFrame, TheProbeWithoutDataIsSixteenBytes)
{
    const auto frame = packet::makeDirectMessage (0x12000000, nullptr, 0);
    ASSERT_TRUE (frame.has_value());
    // F0, twelve head bytes, two checksum nibbles and F7 make sixteen. The head bytes, each plus
    // one, sum to 0x22C; the low seven bits are 0x2C, sent as 02 0C.
    EXPECT_EQ (rawBytes (*frame), hex ("F0 21 25 7E 49 55 53 48 11 12 00 00 00 02 0C F7"));
}

TEST (DirectFrame, DataAreNibbleCodedAndCountInTheChecksum)
{
    const Bytes data { 0xAB, 0x01 };
    const auto frame = packet::makeDirectMessage (0x12000000, data.data(), data.size());
    ASSERT_TRUE (frame.has_value());
    // checksum: 0x22C over the head (12 bytes, each + 1) plus 0x0B + 0x0C + 0x01 + 0x02 = 0x246 -> 0x46
    EXPECT_EQ (rawBytes (*frame), hex ("F0 21 25 7E 49 55 53 48 11 12 00 00 00 0A 0B 00 01 04 06 F7"));
}

TEST (DirectFrame, CarriesAtMostTheNibbleBlock)
{
    const Bytes data (packet::maxNibbleBlock + 1, 0x11);
    // data is one byte over the limit, so size() - 1 is exactly the largest block that is
    // accepted. Each data byte adds two bytes to the empty frame's sixteen.
    const auto largest = packet::makeDirectMessage (0x12000000, data.data(), data.size() - 1);
    ASSERT_TRUE (largest.has_value());
    EXPECT_EQ (largest->getRawDataSize(), static_cast<int> (2 * packet::maxNibbleBlock + 16));
    EXPECT_EQ (packet::makeDirectMessage (0x12000000, data.data(), data.size()), std::nullopt);
}

TEST (Payload, UncompressedIsHeadThenData)
{
    const auto data = hex ("00 00 A0 C1");
    // The two head fields differ in byte order: the command goes high byte first (00 0B 00 10),
    // the length low byte first (04 00 00 00).
    EXPECT_EQ (packet::makePayload (0x000B0010, data.data(), data.size(), false),
               hex ("00 0B 00 10 04 00 00 00 00 00 A0 C1"));
}

TEST (Payload, EmptyDataAreNeverCompressed)
{
    // Compression is asked for, yet the result is the bare eight-byte head. A null pointer is
    // accepted together with length 0.
    EXPECT_EQ (packet::makePayload (0x10013, nullptr, 0, true), hex ("00 01 00 13 00 00 00 00"));
}

TEST (Payload, CompressedCarriesTheLzoLengthAndStream)
{
    Bytes data (600);
    std::iota (data.begin(), data.end(), std::uint8_t { 0 });   // repeats every 256 bytes
    const auto payload = packet::makePayload (0x80010, data.data(), data.size(), true);

    ASSERT_GT (payload.size(), 8u);
    EXPECT_EQ (Bytes (payload.begin(), payload.begin() + 4), hex ("00 08 00 10"));
    const auto length = payload[4] | (payload[5] << 8) | (payload[6] << 16) | (payload[7] << 24);
    // The length counts the compressed stream only, neither the head nor the original 600 bytes.
    ASSERT_EQ (static_cast<std::size_t> (length), payload.size() - 8);
    EXPECT_LT (payload.size() - 8, data.size());

    const auto restored = qz::lzo::decompress (payload.data() + 8, payload.size() - 8, 50000);
    ASSERT_TRUE (restored.has_value());
    EXPECT_EQ (*restored, data);
}

TEST (ChunkFrame, OffsetPastTheEndCarriesNoPayload)
{
    const Bytes payload (8, 0x42);
    std::array<std::uint8_t, packet::chunkBufferSize> frame {};
    // Offset 9 lies past the 8 payload bytes. In unsigned arithmetic 8 - 9 would wrap to a huge
    // remainder, so the end has to be tested before subtracting.
    const auto chunk = packet::writeChunkFrame (frame.data(), 0x12, payload.data(), 8, 9);
    EXPECT_EQ (chunk.payloadBytes, 0u);
    EXPECT_EQ (chunk.frameLength, packet::chunkHeaderSize);
}
