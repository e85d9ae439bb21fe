/*
 * Every decoder rests on one four-byte little-endian read: the real form reinterprets its bits,
 * and the list forms repeat it at offset 4k.
 */
#include "model/QZBaseDefine.h"

#include <bit>

int32_t QZBaseDefine::coverCharListToInt (Bytes bytes)
{
    uint32_t sum = 0;
    // Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        sum |= static_cast<uint32_t> (bytes[i]) << (8 * i);
    return static_cast<int32_t> (sum);
}

double QZBaseDefine::coverCharListToFloat (Bytes bytes)
{
    const auto bits = coverCharListToInt (bytes);
    return bits == -1 ? -1.0 : static_cast<double> (std::bit_cast<float> (bits));
}

std::vector<double> QZBaseDefine::coverCharListToFloatList (Bytes bytes, int count)
{
    std::vector<double> values;
    // A negative count must be stopped before the cast, which would turn it into a huge number.
    for (size_t k = 0; count > 0 && k < static_cast<size_t> (count); ++k)
        values.push_back (coverCharListToFloat (4 * k < bytes.size() ? bytes.subspan (4 * k) : Bytes {}));
    return values;
}

std::vector<int32_t> QZBaseDefine::coverIntListToSigned (Bytes bytes)
{
    std::vector<int32_t> values;
    for (size_t k = 0; 4 * k + 4 <= bytes.size(); ++k)
        values.push_back (coverCharListToInt (bytes.subspan (4 * k)));
    return values;
}
