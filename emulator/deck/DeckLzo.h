// LZO1X compression of the mixer's payload data (LZO1X-1 out, safe LZO1X decompression in).
// Any thread.
#pragma once

#include <optional>

#include "deck/DeckFrames.h"

namespace deck
{
// nullopt when the compressor fails.
std::optional<Bytes> lzoCompress (ByteView data);

// nullopt for a stream that is not valid LZO1X or would unpack to more than `maxOutput` bytes.
std::optional<Bytes> lzoDecompress (ByteView data, std::size_t maxOutput);
}
