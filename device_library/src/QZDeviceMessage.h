#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What makes two writes of a drag the same: the drag they belong to and the parameter they write,
// which is their command (element included) and tag with the leading data bytes that name it.
struct QZDragKey
{
    std::int32_t drag = 0;
    std::uint32_t command = 0;
    std::uint8_t tag = 0;
    std::vector<std::uint8_t> parameter;

    bool operator== (const QZDragKey&) const = default;
};

// One queued outgoing message: its MessagePayload and how far it has been cut into chunks.
// Used under its device's lock.
struct QZDeviceMessage
{
    enum MessageSendState : std::uint16_t { newMessage = 0, moreChunks = 1, lastChunkSent = 2 };

    // Builds the payload of `count` data bytes (copied), compressed when `compress` is set.
    // Nothing when the payload would be longer than a chunk frame can address.
    static std::optional<QZDeviceMessage> create (std::uint32_t command, const std::uint8_t* data,
                                                  std::size_t count, std::uint8_t tag, bool compress);

    std::uint32_t command = 0;
    std::uint16_t payloadLength = 0;
    std::uint16_t sentOffset = 0;
    std::uint16_t sendState = newMessage;
    std::uint8_t tag = 0;
    std::int32_t id = -1;
    std::vector<std::uint8_t> payload;
    std::optional<QZDragKey> dragKey;   // set for a drag's write, which a newer one may replace
};
