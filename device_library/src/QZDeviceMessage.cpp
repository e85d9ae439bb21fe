/*
 * Builds the payload of an outgoing message and checks its length against the packet limit, before
 * the build where the length is already known and again afterwards.
 */
#include "QZDeviceMessage.h"

#include "file_log.h"
#include "packet_protocol.h"

std::optional<QZDeviceMessage> QZDeviceMessage::create (std::uint32_t command, const std::uint8_t* data,
                                                        std::size_t count, std::uint8_t tag, bool compress)
{
    qz::writeLog ("QZMIDIMessage-----1");
    const bool compressed = compress && count > 0;
    if (compressed)
        qz::writeLog ("QZMIDIMessage-----3");

    // Refuses oversized plain data before it is copied. The length of compressed data is known
    // only once the payload exists, so the check below decides for it.
    if (! compressed && count > qz::packet::maxPayloadLength - qz::packet::payloadHeadSize)
        return std::nullopt;

    auto payload = qz::packet::makePayload (command, data, count, compressed);
    if (payload.size() > qz::packet::maxPayloadLength)
        return std::nullopt;

    QZDeviceMessage message;
    message.command = command;
    message.payloadLength = static_cast<std::uint16_t> (payload.size());
    message.tag = tag;
    message.payload = std::move (payload);
    return message;
}
