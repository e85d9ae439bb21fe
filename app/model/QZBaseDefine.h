#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Decoders of the bytes of device messages (little-endian integers, binary32 reals). Missing
// bytes of a short input count as 0: nothing is read past the end. Stateless; any thread.
class QZBaseDefine
{
public:
    using Bytes = std::span<const uint8_t>;

    // Bytes 0..3 little-endian, as a signed 32-bit integer.
    static int32_t coverCharListToInt (Bytes bytes);

    // Bytes 0..3 as binary32, widened; four 0xFF bytes give -1.0 (not a NaN).
    static double coverCharListToFloat (Bytes bytes);
    static double CoverCharListToFloat (Bytes bytes) { return coverCharListToFloat (bytes); }

    // `count` reals, real k from bytes 4k..4k+3 by the rule of coverCharListToFloat.
    static std::vector<double> coverCharListToFloatList (Bytes bytes, int count);

    // One signed integer per whole group of four bytes; a trailing partial group is ignored.
    static std::vector<int32_t> coverIntListToSigned (Bytes bytes);
};
