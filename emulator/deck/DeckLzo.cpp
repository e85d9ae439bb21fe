/*
 * Wraps LZO1X behind two calls that size their own buffers and turn library errors into nullopt.
 */
#include "deck/DeckLzo.h"

#include <lzo/lzo1x.h>

namespace deck
{
namespace
{
bool lzoReady()
{
    // The static runs lzo_init once, even with several threads arriving together, and keeps its
    // result.
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}
} // namespace

std::optional<Bytes> lzoCompress (ByteView data)
{
    if (! lzoReady())
        return std::nullopt;
    // LZO's worst-case growth for incompressible input: 160 bytes need room for 237.
    Bytes out (data.size() + data.size() / 16 + 64 + 3);
    Bytes work (LZO1X_1_MEM_COMPRESS);
    lzo_uint length = out.size();
    if (lzo1x_1_compress (data.data(), data.size(), out.data(), &length, work.data()) != LZO_E_OK)
        return std::nullopt;
    out.resize (length);
    return out;
}

std::optional<Bytes> lzoDecompress (ByteView data, std::size_t maxOutput)
{
    if (! lzoReady() || data.empty())
        return std::nullopt;
    Bytes out (maxOutput);
    // Carries the capacity in and the real length out.
    lzo_uint length = out.size();
    if (lzo1x_decompress_safe (data.data(), data.size(), out.data(), &length, nullptr) != LZO_E_OK)
        return std::nullopt;
    out.resize (length);
    return out;
}
} // namespace deck
