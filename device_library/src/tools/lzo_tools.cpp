// The two compression exports: LZO1X-1 and safe LZO1X decompression of a byte block into the
// caller's buffer. Run on the caller's thread; they touch no device and no shared state.
#include <algorithm>
#include <cstdint>

#include "QZUSBTools.h"
#include "lzo_codec.h"

namespace
{
// The caller's output buffer is sized for this many bytes; nothing is ever written past it.
constexpr std::size_t outputCapacity = 50000;

bool validBlock (const char* source, int32_t length, const char* output)
{
    return length >= 0 && output != nullptr && (source != nullptr || length == 0);
}

int32_t copyOut (const std::vector<std::uint8_t>& bytes, char* output)
{
    std::copy (bytes.begin(), bytes.end(), reinterpret_cast<std::uint8_t*> (output));
    return static_cast<int32_t> (bytes.size());
}
} // namespace

// Input whose worst-case LZO1X-1 expansion could exceed the output buffer is refused up front, so
// the result always fits; the output is untouched on -1.
extern "C" int32_t toolStartCompress (const char* source, int32_t length, char* output)
{
    if (! validBlock (source, length, output)
        || qz::lzo::worstCaseCompressedSize (static_cast<std::size_t> (length)) > outputCapacity)
        return -1;

    const auto compressed = qz::lzo::compress (reinterpret_cast<const std::uint8_t*> (source),
                                               static_cast<std::size_t> (length));
    return compressed.empty() ? -1 : copyOut (compressed, output);
}

// Input that is not a valid stream, or would decompress to more than the output buffer holds,
// gives -1 and leaves the output untouched.
extern "C" int32_t toolStartDecompress (const char* source, int32_t length, char* output)
{
    if (! validBlock (source, length, output))
        return -1;

    const auto decompressed = qz::lzo::decompress (reinterpret_cast<const std::uint8_t*> (source),
                                                   static_cast<std::size_t> (length), outputCapacity);
    return decompressed.has_value() ? copyOut (*decompressed, output) : -1;
}
