/*
 * Appends chunks to a message under reassembly, accepting only a chunk that starts exactly where
 * the received data end.
 */
#include "QZReceiveBuffer.h"

#include "file_log.h"

int QZReceiveBuffer::putData (const std::uint8_t* bytes, std::size_t count, std::int32_t offset)
{
    const auto size = juce::String (static_cast<juce::uint64> (count));
    // With 100 bytes received, a 50-byte chunk at offset 100 is appended and brings `received` to
    // 150; the same chunk sent again is refused, since 100 is not 150.
    if (offset != received)
    {
        qz::writeLog ("putData error -----size:" + size + "   bOffset:" + juce::String (offset)
                      + "   offset:" + juce::String (received));
        return -1;
    }
    data.insert (data.end(), bytes, bytes + count);
    received += static_cast<std::int32_t> (count);
    qz::writeLog ("putData suer-----size:" + size + "   bOffset:" + juce::String (offset)
                  + "   offset:" + juce::String (received));
    return 0;
}
