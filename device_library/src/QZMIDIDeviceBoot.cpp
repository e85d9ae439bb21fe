// The boot transfer of a device: one message at a time (header, blocks, end of each pack), one
// chunk of it per step of timer 1, and nothing new until the device has acknowledged the last.
//
//   header -> ack 10 -> block 1 -> ack 12 -> ... -> last block -> ack -> end -> ack 11 -> next pack
//
// The start runs on the host's thread, the steps on the library's message thread and the
// acknowledgements on the input thread; all of them under the device's lock.
#include "QZMIDIDevice.h"

#include "boot_files.h"

std::int32_t QZMIDIDevice::startBootTransfer (const std::string& utf8DescriptionPath)
{
    auto loaded = qz::boot::loadBootPacks (utf8DescriptionPath, getMode() == firmwareUpdateMode);

    const juce::ScopedLock sl (lock);
    bootQueue.clear();
    bootEndSent = false;
    bootMessage.reset();

    // An update that began while the files were being read refuses the packs as well.
    if (const auto* packs = std::get_if<std::deque<QZBootPack>> (&loaded);
        packs != nullptr && ! packs->empty() && mode == firmwareUpdateMode)
        loaded = qz::boot::StartError::firmwareUpdateRunning;

    if (const auto* error = std::get_if<qz::boot::StartError> (&loaded))
    {
        // The transfer that was running has lost its packs: it failed, it did not finish.
        if (mode == bootMode)
            finishBootTransfer (-1);
        return static_cast<std::int32_t> (*error);
    }

    bootQueue = std::move (std::get<std::deque<QZBootPack>> (loaded));
    if (! bootQueue.empty())
    {
        if (mode == normalMode)
            mode = bootMode;
        startTimer (bootTimer, bootIntervalMs);
    }
    return 0;
}

void QZMIDIDevice::finishBootTransfer (std::int32_t code)
{
    const juce::ScopedLock sl (lock);
    if (onProcess)
        onProcess (*this, code, 0, 0, 1);
    mode = normalMode;
    stopTimer (bootTimer);
}

std::size_t QZMIDIDevice::getBootQueueLength() const
{
    const juce::ScopedLock sl (lock);
    return bootQueue.size();
}

void QZMIDIDevice::bootStep()
{
    if (mode != bootMode)
        return;

    if (bootMessage.has_value())
    {
        if (bootMessage->sendState == QZDeviceMessage::moreChunks)
        {
            sendMessage (*bootMessage);
            return;
        }
        bootMessage.reset();
    }

    if (bootQueue.empty())
    {
        finishBootTransfer (0);
        return;
    }

    auto& pack = bootQueue.front();
    if (pack.allBlocksSent)
    {
        if (! bootEndSent)
        {
            bootEndSent = true;
            sendBootMessage (qz::boot::endCommand, qz::boot::endData (pack));
        }
        return;
    }

    if (pack.packState == QZBootPack::headerNotSent)
    {
        pack.packState = QZBootPack::headerSent;
        sendBootMessage (qz::boot::headerCommand, qz::boot::headerData (pack));
    }
    else if (pack.packState == QZBootPack::nextBlockMayGo && ! pack.blockList.empty())
    {
        pack.packState = QZBootPack::blockSent;
        sendBootMessage (qz::boot::blockCommand, qz::boot::blockData (pack.blockList.front()));
        pack.sent += static_cast<std::int32_t> (QZBootBlock::dataSize + 2);
        pack.blockList.pop_front();
        if (onProcess)
            onProcess (*this, 1, pack.sent, static_cast<std::int32_t> (pack.size), 1);
    }
}

// Boot messages never go through the send queue (it moves only in normal mode) and are never
// compressed; the first chunk goes out at once.
void QZMIDIDevice::sendBootMessage (std::uint32_t command, std::span<const std::uint8_t> data)
{
    bootMessage = QZDeviceMessage::create (command, data.data(), data.size(), qz::boot::messageTag, false);
    if (bootMessage.has_value())
        sendMessage (*bootMessage);
}

void QZMIDIDevice::handleBootAcknowledgement (const std::uint8_t* data, std::size_t count)
{
    if (bootQueue.empty())
        return;
    const auto word = qz::boot::readAcknowledgement (data, count);
    if (! word.has_value())
        return;   // too short to be an acknowledgement

    if ((*word >> 16) != qz::boot::accepted)
    {
        finishBootTransfer (-1);
        return;
    }

    auto& pack = bootQueue.front();
    switch (*word & 0xFFFFu)
    {
        case qz::boot::headerAccepted:
        case qz::boot::blockAccepted:
            if (! pack.blockList.empty())
                pack.packState = QZBootPack::nextBlockMayGo;
            else
                pack.allBlocksSent = true;
            break;
        case qz::boot::endAccepted:
            if (pack.allBlocksSent)
            {
                bootQueue.pop_front();
                bootEndSent = false;
            }
            break;
        default:
            break;
    }
}
