// toolStartCompress / toolStartDecompress through the C interface, with guard bytes after the
// 50000-byte buffer a caller provides.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lzo/lzo1x.h>

#include "QZUSBTools.h"

namespace
{
constexpr std::size_t capacity = 50000;
constexpr std::size_t guard = 256;
// Not zero, so stray zero bytes show up as well. A stray byte equal to the pattern would go
// unnoticed.
constexpr char pattern = '\x5a';
// The longest input whose worst-case LZO1X-1 expansion still fits the buffer.
constexpr int largestInput = 46996;

// A fixed seed gives the same bytes in each run, so a failure can be repeated.
std::vector<char> randomBytes (std::size_t count, unsigned seed)
{
    std::mt19937 random (seed);
    std::vector<char> bytes (count);
    for (auto& b : bytes)
        b = static_cast<char> (random());
    return bytes;
}

// The buffer and its guard are one allocation, so a small overrun lands in memory the test owns
// and can inspect. untouchedFrom looks at everything from the given index to the end of the guard,
// including the unused part of the buffer.
struct OutputBuffer
{
    std::vector<char> bytes = std::vector<char> (capacity + guard, pattern);
    char* data() { return bytes.data(); }
    bool untouchedFrom (std::size_t from) const
    {
        return std::all_of (bytes.begin() + static_cast<std::ptrdiff_t> (from), bytes.end(), [] (char b) { return b == pattern; });
    }
};

std::vector<char> compressed (const std::vector<char>& input)
{
    OutputBuffer out;
    const int length = toolStartCompress (input.data(), static_cast<int> (input.size()), out.data());
    EXPECT_GT (length, 0);
    // A failure returns -1; max turns that into an empty result instead of a range that ends
    // before it begins.
    return { out.bytes.begin(), out.bytes.begin() + std::max (length, 0) };
}

TEST (LzoTools, RoundTripsEveryInputThatFits)
{
    const std::string text = "Miravel Deck II: MIC 1, LINE/INST 2, reverb, bus and master. Miravel Deck II again.";
    const std::vector<std::vector<char>> inputs = {
        {},
        { '\x7f' },
        { text.begin(), text.end() },
        randomBytes (1000, 1),
        randomBytes (largestInput, 2),         // the worst case: incompressible
        std::vector<char> (largestInput, '\0'),
    };
    for (const auto& input : inputs)
    {
        SCOPED_TRACE (testing::Message() << input.size() << " bytes");
        OutputBuffer packed;
        // An empty vector may hand over a null pointer, which has to be accepted when the length
        // is 0.
        const int packedLength = toolStartCompress (input.data(), static_cast<int> (input.size()), packed.data());
        ASSERT_GT (packedLength, 0);
        // Nothing past the returned length may change, so the rest of the buffer can't serve as
        // work space.
        EXPECT_TRUE (packed.untouchedFrom (static_cast<std::size_t> (packedLength)));

        OutputBuffer unpacked;
        const int unpackedLength = toolStartDecompress (packed.data(), packedLength, unpacked.data());
        ASSERT_EQ (unpackedLength, static_cast<int> (input.size()));
        EXPECT_TRUE (std::equal (input.begin(), input.end(), unpacked.bytes.begin()));
        EXPECT_TRUE (unpacked.untouchedFrom (input.size()));
    }
}

TEST (LzoTools, EmptyInputIsTheBareEndMarker)
{
    OutputBuffer out;
    ASSERT_EQ (toolStartCompress ("", 0, out.data()), 3);
    // The length is given because the marker contains zero bytes, which would otherwise end the
    // string early.
    EXPECT_EQ (std::string (out.data(), 3), std::string ("\x11\x00\x00", 3));
    EXPECT_EQ (toolStartDecompress (out.data(), 3, OutputBuffer().data()), 0);
}

TEST (LzoTools, RefusesInputThatCouldOverrunTheBuffer)
{
    // The limit comes from the worst case n + n / 16 + 67. For 46996 that is 46996 + 2937 + 67 =
    // 50000, an exact fit; one byte more gives 50001. The check goes by length alone, so even
    // zeros are refused.
    const auto input = std::vector<char> (largestInput + 1, '\0'); // would compress well, but is not allowed
    OutputBuffer out;
    EXPECT_EQ (toolStartCompress (input.data(), static_cast<int> (input.size()), out.data()), -1);
    EXPECT_EQ (toolStartCompress (input.data(), -1, out.data()), -1);
    EXPECT_EQ (toolStartCompress (nullptr, 10, out.data()), -1);
    EXPECT_EQ (toolStartCompress (input.data(), 10, nullptr), -1);
    // One check covers the four refused calls, as they share the buffer.
    EXPECT_TRUE (out.untouchedFrom (0));
}

// A stream of more than the buffer holds, made with the codec itself (the export refuses such input).
std::vector<char> streamOf (std::size_t zeroBytes)
{
    const std::vector<unsigned char> input (zeroBytes, 0);
    // Room for the codec's worst case, so compressing can't overrun this vector.
    std::vector<unsigned char> output (zeroBytes + zeroBytes / 16 + 67);
    std::vector<unsigned char> work (LZO1X_1_MEM_COMPRESS);
    lzo_uint length = output.size();
    // The library has to be initialised before its other functions are used.
    EXPECT_EQ (lzo_init(), LZO_E_OK);
    EXPECT_EQ (lzo1x_1_compress (input.data(), input.size(), output.data(), &length, work.data()), LZO_E_OK);
    return { output.begin(), output.begin() + static_cast<std::ptrdiff_t> (length) };
}

TEST (LzoTools, DecompressingGarbageGivesMinusOneAndLeavesTheOutput)
{
    const auto valid = compressed (randomBytes (5000, 3));
    // The cut streams begin with valid data, yet the output must stay untouched. Decoded bytes may
    // therefore reach the caller only after the whole stream has proved good. The last entry is
    // one byte too long for the buffer when unpacked.
    const std::vector<std::vector<char>> garbage = {
        {},
        randomBytes (3000, 4),
        { valid.begin(), valid.begin() + static_cast<std::ptrdiff_t> (valid.size() / 2) }, // cut short
        { valid.begin(), valid.end() - 3 },                                                 // no end marker
        streamOf (capacity + 1),                                                            // expands past the buffer
    };
    for (const auto& input : garbage)
    {
        SCOPED_TRACE (testing::Message() << input.size() << " bytes");
        OutputBuffer out;
        EXPECT_EQ (toolStartDecompress (input.data(), static_cast<int> (input.size()), out.data()), -1);
        EXPECT_TRUE (out.untouchedFrom (0));
    }
    OutputBuffer out;
    EXPECT_EQ (toolStartDecompress (valid.data(), -5, out.data()), -1);
    EXPECT_EQ (toolStartDecompress (nullptr, 5, out.data()), -1);
    EXPECT_EQ (toolStartDecompress (valid.data(), static_cast<int> (valid.size()), nullptr), -1);
    EXPECT_TRUE (out.untouchedFrom (0));
    // Exactly 50000 bytes still fit, although the export would refuse to compress that many. This
    // call fills the buffer, so it comes after the untouched check. Both streamOf calls give the
    // same stream, so pointer and length match.
    EXPECT_EQ (toolStartDecompress (streamOf (capacity).data(), static_cast<int> (streamOf (capacity).size()), out.data()),
               static_cast<int> (capacity));
}
} // namespace
