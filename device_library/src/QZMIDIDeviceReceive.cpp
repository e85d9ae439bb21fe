// The receive path of a device: every complete message of its input port, on the port's thread,
// with the device's lock held for the whole handling.
#include <cstdio>

#include "QZMIDIDevice.h"
#include "delivered_bytes.h"
#include "file_log.h"
#include "lzo_codec.h"
#include "receive_frames.h"

namespace
{
// The head is the command (4 bytes), the data length (2) and 2 bytes that are skipped here.
// takeChunk() also subtracts it as a plain 8 from later offsets, so the two must change together.
constexpr std::size_t payloadHeadSize = 8;
constexpr std::size_t firstChunkMinimum = 6;      // command and the low half of the data length
constexpr std::size_t decompressedLimit = 50000;
} // namespace

// A null source becomes an empty identifier, which receiveBytes() compares with inputId like any
// other.
void QZMIDIDevice::handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message)
{
    handleIncomingMidiMessage (source != nullptr ? source->getIdentifier() : juce::String(), message);
}

void QZMIDIDevice::handleIncomingMidiMessage (const juce::String& sourceId, const juce::MidiMessage& message)
{
    receiveBytes (sourceId, message.getRawData(), static_cast<std::size_t> (message.getRawDataSize()));
}

// The order of the tests decides who gets a message. Firmware-update mode comes first and keeps
// everything from the host; direct frames come before the name test, so they are understood
// whatever the device is called; only what remains is treated as a chunk.
void QZMIDIDevice::receiveBytes (const juce::String& sourceId, const std::uint8_t* message, std::size_t count)
{
    const juce::ScopedLock sl (lock);
    qz::writeLog ("handleIncomingMidiMessage");
    if (! qz::receive::isAccepted (message, count) || sourceId != inputId)
        return;

    if (mode == firmwareUpdateMode)
    {
        handOffToFirmware (message, count);
        return;
    }
    if (qz::receive::isDirectFrame (message, count))
    {
        // A direct frame that cannot be read is dropped, not tried as a chunk.
        if (const auto direct = qz::receive::readDirectFrame (message, count))
            reciveMidiData (direct->command, direct->bytes, direct->count, direct->tag);
        return;
    }
    if (! qz::receive::isPacketDeviceName (name))
    {
        // Passed on raw as command 0 and tag 0, without its last byte, which is the F7 terminator
        // in a SysEx message.
        reciveMidiData (0, message, count - 1, 0);
        return;
    }
    takeChunk (message, count);
}

void QZMIDIDevice::takeChunk (const std::uint8_t* message, std::size_t count)
{
    const auto chunk = qz::receive::readChunkFrame (message, count);
    if (! chunk)
        return;
    const auto& decoded = chunk->decoded;

    // Offset 0 starts a new message and discards one still unfinished.
    if (chunk->offset == 0)
    {
        if (decoded.size() < firstChunkMinimum)
            return;
        receiveBuffer = std::make_unique<QZReceiveBuffer>();
        // The command has its high byte first, the length its low byte first: 00 00 39 00 gives
        // 0x3900, and 2C 01 gives 44 + 256 = 300.
        receiveBuffer->command = (std::uint32_t { decoded[0] } << 24) | (std::uint32_t { decoded[1] } << 16)
                                 | (std::uint32_t { decoded[2] } << 8) | std::uint32_t { decoded[3] };
        receiveBuffer->total = decoded[4] + 256 * decoded[5];
        receiveBuffer->tag = chunk->tag;
        // A first chunk of 20 decoded bytes carries 12 data bytes for position 0; one of 6 to 8
        // bytes carries none.
        const auto dataBytes = decoded.size() > payloadHeadSize ? decoded.size() - payloadHeadSize : 0;
        receiveBuffer->putData (decoded.data() + (decoded.size() - dataBytes), dataBytes, 0);
    }
    else
    {
        // A later chunk whose beginning was not seen has nowhere to go.
        if (receiveBuffer == nullptr)
            return;
        // Offsets count from the start of the payload, head included, so offset 64 means data
        // position 56. The cast to signed comes before the subtraction, so an offset below 8 gives
        // a negative position instead of a huge one.
        const auto refused = receiveBuffer->putData (decoded.data(), decoded.size(),
                                                     static_cast<std::int32_t> (chunk->offset) - 8) != 0;
        qz::writeLog (refused ? "ret != 0 -----" : "ret == 0 -----1111");
    }

    if (! receiveBuffer->isComplete())
    {
        qz::writeLog ("put data address-----" + juce::String (receiveBuffer->command) + "   totalLen:"
                      + juce::String (receiveBuffer->total) + " / len:" + juce::String (receiveBuffer->received));
        return;
    }
    finishMessage();
}

void QZMIDIDevice::finishMessage()
{
    const auto& buffer = *receiveBuffer;
    qz::writeLog ("put data finsh address -----" + juce::String (buffer.command));
    // Built from two bytes, so it lies between 0 and 65535 and the cast cannot meet a negative
    // value.
    const auto total = static_cast<std::size_t> (buffer.total);

    if (isUncompressedCommand (buffer.command) || ! compress)
    {
        qz::writeLog ("not deCompress  ----- ");
        if (isUncompressedCommand (buffer.command))
            handOffBootAcknowledgement (buffer);
        else
            reciveMidiData (buffer.command, buffer.data.data(), total, buffer.tag);
        return;
    }
    // An empty payload is never compressed: deliver it as it is.
    if (total == 0)
    {
        reciveMidiData (buffer.command, nullptr, 0, buffer.tag);
        return;
    }
    // If nothing can be unpacked the host gets no call, and the buffer stays until the next first
    // chunk replaces it.
    if (const auto unpacked = qz::lzo::decompress (buffer.data.data(), total, decompressedLimit))
        reciveMidiData (buffer.command, unpacked->data(), unpacked->size(), buffer.tag);
}

void QZMIDIDevice::reciveMidiData (std::uint32_t command, const std::uint8_t* bytes, std::size_t count,
                                   std::int32_t tag)
{
    const juce::ScopedLock sl (lock);
    qz::writeLog ("reciveMidiData-----");
    // The bytes may lie inside receiveBuffer, which is released below, so they are copied first. A
    // null pointer with a count of 0 gives an empty list.
    std::vector<std::uint8_t> list (bytes, bytes + count);
    std::printf ("\n incoming: ");
    if (onData)
        qz::postThenRelease (std::move (list), [&] (const std::uint8_t* data, std::uint32_t length) {
            onData (*this, command, data, length, tag);
        });
    // Runs without a data callback too, and also after a direct frame, so such a frame arriving
    // between two chunks ends the message being assembled.
    receiveBuffer.reset();
}
