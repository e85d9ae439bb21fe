/*
 * Compresses and decompresses blocks with the LZO library. Both directions allocate the output at
 * its upper limit, let the library fill it and cut it to the length reported back. A failure is an
 * empty vector from compress and nullopt from decompress.
 */
#include "lzo_codec.h"

#include <lzo/lzo1x.h>

namespace qz::lzo
{
namespace
{
bool initialised()
{
    // Runs once, even with several threads arriving together, and a failed result is kept as well.
    static const bool ok = lzo_init() == LZO_E_OK;
    return ok;
}
} // namespace

std::vector<std::uint8_t> compress (const std::uint8_t* data, std::size_t length)
{
    if (! initialised() || (data == nullptr && length > 0))
        return {};

    // lzo1x_1_compress is not told the capacity, so the buffer must hold the worst case: 1129
    // bytes for 1000.
    std::vector<std::uint8_t> output (worstCaseCompressedSize (length));
    std::vector<std::uint8_t> workMemory (LZO1X_1_MEM_COMPRESS);
    lzo_uint outLength = output.size();
    if (lzo1x_1_compress (data, length, output.data(), &outLength, workMemory.data()) != LZO_E_OK)
        return {};
    output.resize (outLength);
    return output;
}

std::optional<std::vector<std::uint8_t>> decompress (const std::uint8_t* data, std::size_t length,
                                                     std::size_t maxOutput)
{
    if (! initialised() || data == nullptr || length == 0)
        return std::nullopt;

    std::vector<std::uint8_t> output (maxOutput);
    // Goes in as the capacity and comes back as the decompressed length.
    lzo_uint outLength = output.size();
    if (lzo1x_decompress_safe (data, length, output.data(), &outLength, nullptr) != LZO_E_OK)
        return std::nullopt;
    output.resize (outLength);
    return output;
}
} // namespace qz::lzo
