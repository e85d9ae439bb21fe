#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The one chunked message that a device is reassembling from its input. Used under the device's
// lock, on the MIDI input thread.
struct QZReceiveBuffer
{
    std::uint32_t command = 0;          // from the payload head
    std::int32_t tag = 0;               // position 8 of the first chunk
    std::int32_t total = 0;             // expected data length
    std::int32_t received = 0;          // data bytes appended so far
    std::vector<std::uint8_t> data;     // the payload's data, without its 8-byte head

    // Appends one chunk's data when `offset` (in the data) is exactly where the data stand:
    // 0 appended, -1 refused (nothing appended; the gap stays until a first chunk replaces the
    // buffer). Writes its log line either way.
    int putData (const std::uint8_t* bytes, std::size_t count, std::int32_t offset);

    bool isComplete() const noexcept { return received >= total; }
};
