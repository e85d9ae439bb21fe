#pragma once

#include <cstdint>
#include <vector>

#include "UsbTool/QZMapDataEle.h"

// Encodes payloads into the bytes of a device message. Stateless; any thread.
//
// Every field adds its bytes in insertion order, all little-endian, reals as binary32:
//   "int"        length bytes of an integer value (sign fill past 8 bytes); a real adds nothing
//   "float"      4 bytes: the value as binary32 (length not consulted); a list adds nothing
//   "charArray"  length bytes: element i (reals truncated toward zero, saturated to 64 bits)
//                as it is, 0 past the list's end; a NaN or infinite element adds nothing
//   "int8Array"  ceil(length / 1) elements of 1 byte
//   "int16Array" ceil(length / 2) elements of 2 bytes
//   "intArray"   ceil(length / 4) elements of 4 bytes
//   "floatArray" ceil(length / 4) elements as binary32
//   other names  nothing
// An array field whose list is shorter than its length asks for, or an integer array holding a
// real, adds nothing. "charArray" elements keep their value (they may lie outside 0..255); the
// device object keeps the low 8 bits of each when it copies the bytes for the library.
class QZMessageManager
{
public:
    static std::vector<int64_t> makeDataList (const QZPayload& payload);

    // `count` elements: element i = (value >> 8i) & 0xFF; from i = 8 on the sign fill (0 or 255).
    static std::vector<int64_t> coverIntToList (int64_t value, int count);

    // The value rounded to binary32, least significant byte first.
    static std::vector<int64_t> coverFloatTocharList (double value);
};
