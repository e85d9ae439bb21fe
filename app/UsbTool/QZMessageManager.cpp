/*
 * Encodes a payload field by field into one flat list of byte values, least significant byte
 * first. encodeField picks the encoding by the type name and builds the field's bytes in a list of
 * its own; an empty optional means that the value does not suit the type, and makeDataList then
 * skips that field and goes on with the next. Nothing is kept between calls.
 */
#include "UsbTool/QZMessageManager.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace
{
using Bytes = std::vector<int64_t>;
using List = std::vector<QZNumber>;

// Round to binary32 without undefined behaviour: finite values beyond the float range become
// the largest float or infinity, as IEEE rounding to nearest gives them.
uint32_t binary32Bits (double value)
{
    constexpr double maxFloat = std::numeric_limits<float>::max();
    constexpr double overflowEdge = 0x1.ffffffp127; // half-way between FLT_MAX and 2^128
    float rounded = 0.0f;
    if (std::isnan (value))
        rounded = std::numeric_limits<float>::quiet_NaN();
    else if (std::fabs (value) <= maxFloat)
        rounded = static_cast<float> (value);
    else
    {
        // Exactly half-way goes to infinity, hence the strict comparison; 1e39 lies beyond the
        // edge and becomes infinity too.
        const float beyond = std::fabs (value) < overflowEdge ? std::numeric_limits<float>::max()
                                                              : std::numeric_limits<float>::infinity();
        rounded = value < 0 ? -beyond : beyond;
    }
    return std::bit_cast<uint32_t> (rounded);
}

double realOf (const QZNumber& n) { return n.isReal ? n.real : static_cast<double> (n.integer); }

// A real truncated toward zero and saturated to the 64-bit range; nothing for NaN or infinity.
std::optional<int64_t> truncated (const QZNumber& n)
{
    if (! n.isReal)
        return n.integer;
    if (! std::isfinite (n.real))
        return std::nullopt;
    // 2^63 is exact as a double while the largest int64_t is not, so the upper test is >= and the
    // lower one <: -2^63 itself still fits.
    constexpr double limit = 0x1p63;
    if (n.real >= limit)
        return std::numeric_limits<int64_t>::max();
    if (n.real < -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t> (n.real);
}

void appendInt (Bytes& out, int64_t value, int count)
{
    // A shift by 64 or more is undefined, so from the ninth byte on the sign is filled in. 0x1234
    // in 2 bytes gives 0x34, 0x12; -2 in 4 bytes gives 254, 255, 255, 255.
    for (int i = 0; i < count; ++i)
        out.push_back (i < 8 ? (value >> (8 * i)) & 0xff : (value < 0 ? 0xff : 0));
}

void appendFloat (Bytes& out, double value)
{
    appendInt (out, static_cast<int64_t> (binary32Bits (value)), 4);
}

// The number of elements an array field visits: i < length / size in real division.
size_t elementCount (int length, int size)
{
    // Rounds up, so a length of 5 with size 2 visits 3 elements and gives 6 bytes. The 64-bit sum
    // keeps a length near the int limit from overflowing.
    return length <= 0 ? 0 : static_cast<size_t> ((int64_t { length } + size - 1) / size);
}

std::optional<Bytes> charArray (int length, const List& list)
{
    Bytes bytes;
    for (int i = 0; i < length; ++i)
    {
        if (static_cast<size_t> (i) >= list.size())
        {
            bytes.push_back (0);
            continue;
        }
        // Only elements within the length are looked at, so a NaN behind it does not drop the
        // field. -2.9 gives -2, stored whole.
        const auto value = truncated (list[static_cast<size_t> (i)]);
        if (! value)
            return std::nullopt;
        bytes.push_back (*value);
    }
    return bytes;
}

std::optional<Bytes> numberArray (const List& list, size_t count, int bytesPerElement, bool real)
{
    if (list.size() < count)
        return std::nullopt;
    Bytes bytes;
    bytes.reserve (count * static_cast<size_t> (bytesPerElement));
    for (size_t i = 0; i < count; ++i)
    {
        // A real array takes integers too, but an integer array refuses even 2.0. The bytes
        // gathered so far are local and go with the refusal, so no partial field gets out.
        if (real)
            appendFloat (bytes, realOf (list[i]));
        else if (list[i].isReal)
            return std::nullopt;
        else
            appendInt (bytes, list[i].integer, bytesPerElement);
    }
    return bytes;
}

std::optional<Bytes> encodeField (const QZMapDataEle& field)
{
    // The type constants are char pointers; the string_view makes == compare their text, not their
    // addresses.
    const std::string_view type = field.type;
    const auto* number = std::get_if<QZNumber> (&field.value);
    const auto* list = std::get_if<List> (&field.value);

    if (type == QZFieldType::integer)
    {
        if (number == nullptr || number->isReal)
            return std::nullopt;
        Bytes bytes;
        appendInt (bytes, number->integer, field.length);
        return bytes;
    }
    if (type == QZFieldType::real)
    {
        if (number == nullptr)
            return std::nullopt;
        Bytes bytes;
        appendFloat (bytes, realOf (*number));
        return bytes;
    }
    if (list == nullptr)
        return std::nullopt;
    if (type == QZFieldType::charArray)
        return charArray (field.length, *list);
    if (type == QZFieldType::int8Array)
        return numberArray (*list, elementCount (field.length, 1), 1, false);
    if (type == QZFieldType::int16Array)
        return numberArray (*list, elementCount (field.length, 2), 2, false);
    if (type == QZFieldType::intArray)
        return numberArray (*list, elementCount (field.length, 4), 4, false);
    if (type == QZFieldType::floatArray)
        return numberArray (*list, elementCount (field.length, 4), 4, true);
    return std::nullopt;
}
} // namespace

std::vector<int64_t> QZMessageManager::makeDataList (const QZPayload& payload)
{
    Bytes out;
    // A skipped field leaves no gap: the bytes of later fields move up.
    for (const auto& entry : payload.fields())
        if (auto bytes = encodeField (entry.second))
            out.insert (out.end(), bytes->begin(), bytes->end());
    return out;
}

std::vector<int64_t> QZMessageManager::coverIntToList (int64_t value, int count)
{
    Bytes out;
    appendInt (out, value, count);
    return out;
}

std::vector<int64_t> QZMessageManager::coverFloatTocharList (double value)
{
    Bytes out;
    appendFloat (out, value);
    return out;
}
