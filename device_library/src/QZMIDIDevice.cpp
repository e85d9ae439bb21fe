/*
 * Keeps one mixer connection: an input and an output port, a queue of outgoing messages, and the
 * firmware updater that borrows the output. Queued messages go through queue(), which builds the
 * payload and starts a timer. Each timer step then sends one chunk of the front message, or
 * removes a finished one and reports it through onSent. The mode decides whether the queue moves
 * at all, so an update can have the output to itself. One recursive lock guards this state and
 * stays held during the callbacks, which may therefore call back into the device on the same
 * thread.
 */
#include "QZMIDIDevice.h"

#include <algorithm>

#include "file_log.h"
#include "message_thread.h"

// The ports are opened without the device's lock (opening takes the port layer's own locks,
// which a delivery holds while it waits for the device's); the input starts last.
QZMIDIDevice::QZMIDIDevice (const juce::String& inputIdentifier, const juce::String& outputIdentifier)
    : firmware (std::make_unique<QZFirmware> (lock))
{
    auto output = qz::openMidiOutput (outputIdentifier);
    if (output != nullptr)
        output->startBackgroundThread();
    auto input = qz::openMidiInput (inputIdentifier, *this);

    {
        const juce::ScopedLock sl (lock);
        if (output == nullptr)
        {
            // Either port failing gives -1, and a port that did open is still kept.
            openStatus = -1;
        }
        else
        {
            outputId = outputIdentifier;
            midiOutput = std::move (output);
            qz::writeLog ("deviceMidiOutput startBackgroundThread");
        }

        if (input == nullptr)
        {
            openStatus = -1;
        }
        else
        {
            inputId = inputIdentifier;
            midiInput = std::move (input);
            qz::writeLog ("deviceMidiInput stop and start");
        }
    }

    // Nothing else holds the device yet, so the input may start outside the lock.
    if (midiInput != nullptr)
        midiInput->start();
}

QZMIDIDevice::~QZMIDIDevice()
{
    stopTimer (sendQueueTimer);
    stopTimer (bootTimer);
    stopDevice();
    // The updater goes last because stopDevice still calls it, and it works under this object's
    // lock.
    firmware.reset();
}

std::int32_t QZMIDIDevice::getOpenStatus() const
{
    const juce::ScopedLock sl (lock);
    return openStatus;
}

juce::String QZMIDIDevice::getInputId() const
{
    const juce::ScopedLock sl (lock);
    return inputId;
}

juce::String QZMIDIDevice::getOutputId() const
{
    const juce::ScopedLock sl (lock);
    return outputId;
}

void QZMIDIDevice::setName (const juce::String& connectName)
{
    const juce::ScopedLock sl (lock);
    name = connectName;
}

juce::String QZMIDIDevice::getName() const
{
    const juce::ScopedLock sl (lock);
    return name;
}

void QZMIDIDevice::setCallbacks (DataCallback data, StateCallback state, SentCallback sent)
{
    const juce::ScopedLock sl (lock);
    onData = std::move (data);
    onState = std::move (state);
    onSent = std::move (sent);
}

void QZMIDIDevice::setProcessCallback (ProcessCallback process)
{
    const juce::ScopedLock sl (lock);
    onProcess = std::move (process);
}

void QZMIDIDevice::setPort (std::int64_t hostPort)
{
    const juce::ScopedLock sl (lock);
    port = hostPort;
}

std::optional<std::int64_t> QZMIDIDevice::getPort() const
{
    const juce::ScopedLock sl (lock);
    return port;
}

void QZMIDIDevice::setCompress (bool on)
{
    const juce::ScopedLock sl (lock);
    compress = on;
}

bool QZMIDIDevice::getCompress() const
{
    const juce::ScopedLock sl (lock);
    return compress;
}

void QZMIDIDevice::setMode (DeviceMode newMode)
{
    const juce::ScopedLock sl (lock);
    mode = newMode;
}

QZMIDIDevice::DeviceMode QZMIDIDevice::getMode() const
{
    const juce::ScopedLock sl (lock);
    return mode;
}

// These commands go out uncompressed even when compression is on; queue() asks here for every
// message.
bool QZMIDIDevice::isUncompressedCommand (std::uint32_t command) noexcept
{
    switch (command)
    {
        case 0x3900u: case qz::boot::headerCommand: case qz::boot::endCommand: case qz::boot::blockCommand: case 0x500000Du:
        case qz::packet::directProbeCommand:
            return true;
        default:
            return false;
    }
}

std::int32_t QZMIDIDevice::queueMessage (std::uint32_t command, const std::uint8_t* data, std::size_t count,
                                         std::uint8_t tag)
{
    return queue (command, data, count, tag, std::nullopt);
}

std::int32_t QZMIDIDevice::queueDragMessage (std::uint32_t command, const std::uint8_t* data, std::size_t count,
                                             std::uint8_t tag, std::int32_t drag, std::size_t parameterBytes)
{
    // Checked before the key is built, so data + parameterBytes cannot run past the count bytes
    // given. With parameterBytes 0 the drag, command and tag alone make the key.
    if (drag <= 0 || parameterBytes > count)
        return -1;
    return queue (command, data, count, tag,
                  QZDragKey { drag, command, tag, std::vector<std::uint8_t> (data, data + parameterBytes) });
}

std::int32_t QZMIDIDevice::queue (std::uint32_t command, const std::uint8_t* data, std::size_t count,
                                  std::uint8_t tag, std::optional<QZDragKey> dragKey)
{
    const juce::ScopedLock sl (lock);

    // The setting is read when a message is queued, so a later setCompress leaves waiting messages
    // as they are.
    const bool compressThis = compress && ! isUncompressedCommand (command);
    auto message = QZDeviceMessage::create (command, data, count, tag, compressThis);
    // Returns before the queue is searched, so a refused write neither removes the waiting one nor
    // uses up an identifier.
    if (! message)
        return -1;

    if (dragKey)
    {
        // At most one such write waits: each newer one has taken the place of the one before.
        const auto waiting = std::find_if (sendQueue.begin(), sendQueue.end(), [&dragKey] (const QZDeviceMessage& m) {
            // Only a write with no chunk sent may go; dropping a started one would leave the
            // device with part of a message. Plain messages have no key and never match.
            return m.sendState == QZDeviceMessage::newMessage && m.sentOffset == 0 && m.dragKey == dragKey;
        });
        // The new write goes to the end, not into the gap, so it cannot overtake messages queued
        // in between: with A1, B waiting, A2 of the same key gives B, A2. The erased write's
        // identifier is never reported through onSent.
        if (waiting != sendQueue.end())
            sendQueue.erase (waiting);
        message->dragKey = std::move (dragKey);
    }

    message->id = nextId++;
    sendQueue.push_back (std::move (*message));
    qz::writeLog ("messageQueue.size():" + juce::String (sendQueue.size()));
    startQueueTimer();
    return sendQueue.back().id;
}

// Bypasses the queue, the mode and compression, so it can leave ahead of waiting messages. Success
// is 0, not an identifier, and onSent is not called.
std::int32_t QZMIDIDevice::sendDirect (std::uint32_t command, const std::uint8_t* data, std::size_t count)
{
    const juce::ScopedLock sl (lock);
    if (midiOutput == nullptr)
        return -1;

    const auto frame = qz::packet::makeDirectMessage (command, data, count);
    if (! frame)
        return -1;
    midiOutput->sendNow (*frame);
    return 0;
}

void QZMIDIDevice::startQueueTimer()
{
    const juce::ScopedLock sl (lock);
    qz::writeLog ("startQueueTimer-----" + juce::String (sendQueue.size()) + "----"
                  + (queueRunning ? "true" : "false"));

    // Starting a running timer begins its interval again, so without the flag a quick run of
    // writes could keep putting the next step off.
    if (! queueRunning && ! sendQueue.empty())
    {
        qz::writeLog ("startQueueTimer-----1");
        queueRunning = true;
        startTimer (sendQueueTimer, sendQueueIntervalMs);
    }
}

std::uint16_t QZMIDIDevice::sendMessage (QZDeviceMessage& message)
{
    const juce::ScopedLock sl (lock);
    qz::writeLog ("sendMessage----");

    // txBuffer is shared by all sends, so it is filled and handed over under one hold of the lock.
    // createSysExMessage adds the F0 and F7 around it.
    const auto chunk = qz::packet::writeChunkFrame (txBuffer.data(), message.tag, message.payload.data(),
                                                    message.payloadLength, message.sentOffset);
    if (midiInput != nullptr && midiOutput != nullptr)
        midiOutput->sendNow (juce::MidiMessage::createSysExMessage (txBuffer.data(), static_cast<int> (chunk.frameLength)));

    // The offset advances even when a port is gone and nothing was written, so the queue still
    // drains. If a chunk carried 200 bytes, a payload of 500 would give offsets 200 and 400
    // (moreChunks), then 500 (lastChunkSent).
    message.sentOffset = static_cast<std::uint16_t> (message.sentOffset + chunk.payloadBytes);
    message.sendState = message.sentOffset < message.payloadLength ? QZDeviceMessage::moreChunks
                                                                   : QZDeviceMessage::lastChunkSent;
    return message.sendState;
}

void QZMIDIDevice::timerCallback (int timerId)
{
    const juce::ScopedLock sl (lock);
    if (timerId == sendQueueTimer)
        sendQueueStep();
    else if (timerId == bootTimer)
        bootStep();
}

// One chunk per step, only in normal mode; a message whose last chunk went out in an earlier
// step is completed and removed in the next one.
void QZMIDIDevice::sendQueueStep()
{
    // The timer keeps running here, so the queue resumes by itself once the mode is normal again.
    if (mode != normalMode)
        return;

    if (! sendQueue.empty())
    {
        auto& head = sendQueue.front();
        if (head.sendState == QZDeviceMessage::lastChunkSent)
        {
            // Copied because pop_front destroys the message that head refers to. The callback runs
            // after the removal and may queue a new message; the check for an empty queue below
            // then keeps the timer going.
            const auto id = head.id;
            const auto command = head.command;
            sendQueue.pop_front();
            if (onSent)
                onSent (*this, id, QZDeviceMessage::lastChunkSent, command);
        }
        else
        {
            // A message of three chunks takes four steps: three that send and one that removes and
            // reports it.
            sendMessage (head);
        }
    }

    if (sendQueue.empty())
    {
        // Flag and timer change together; a flag left true would stop startQueueTimer from
        // starting the timer for the next message.
        queueRunning = false;
        stopTimer (sendQueueTimer);
    }
}

// May be called again once the ports are closed, as the destructor does. Messages still waiting
// are dropped without an onSent report.
void QZMIDIDevice::stopDevice()
{
    std::unique_ptr<qz::MidiInputPort> closingInput;
    {
        const juce::ScopedLock sl (lock);
        qz::writeLog ("stopDevice");
        // From here on sendMessage writes nothing, since it needs both ports.
        closingInput = std::move (midiInput);
        if (closingInput != nullptr)
            qz::writeLog ("Stop_DelInDevice");
    }

    // Without the lock: stopping waits for a running input callback, which holds it.
    if (closingInput != nullptr)
    {
        closingInput->stop();
        closingInput.reset();
    }

    {
        const juce::ScopedLock sl (lock);
        firmware->setOutput (nullptr);   // it only borrowed the output
        if (midiOutput != nullptr)
        {
            qz::writeLog ("Stop_DelOutDevice");
            midiOutput->stopBackgroundThread();
            midiOutput.reset();
        }
        sendQueue.clear();
    }

    qz::dispatchOnePendingMessage();
}

void QZMIDIDevice::reportState (std::int32_t state)
{
    const juce::ScopedLock sl (lock);
    if (onState)
        onState (*this, state);
}

QZFirmware& QZMIDIDevice::getFirmware()
{
    const juce::ScopedLock sl (lock);
    // Lends the output only when the updater has none, so one it already uses stays in place.
    if (firmware->getOutput() == nullptr)
        firmware->setOutput (midiOutput.get());
    return *firmware;
}

std::int32_t QZMIDIDevice::startFirmwareUpdate (const std::string& utf8Path)
{
    const juce::ScopedLock sl (lock);
    const auto earlierMode = mode;
    // Holds back the send queue for the length of the update. A refused file restores the earlier
    // mode; otherwise forwardFirmwareProgress ends it.
    mode = firmwareUpdateMode;
    firmware->setProgressCallback ([this] (std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        forwardFirmwareProgress (a, b, c, d);
    });
    const auto result = firmware->startUpdate (utf8Path, midiOutput.get());
    if (result != 0)
        mode = earlierMode;
    return result;
}

// Runs inside the updater, with the lock held.
void QZMIDIDevice::forwardFirmwareProgress (std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    // An a of 1 is a packet sent; 0 is the finish and -1 a failure. So (1, 40, 100, 2) keeps the
    // update mode, while (0, 100, 100, 2) and (-1, 40, 0, 2) both release the queue before the
    // host hears of it.
    if (a != 1)
        mode = normalMode;
    if (onProcess)
        onProcess (*this, a, b, c, d);
}

// Counts the message being sent too, even after its last chunk, until the next step removes it.
std::size_t QZMIDIDevice::getQueueLength() const
{
    const juce::ScopedLock sl (lock);
    return sendQueue.size();
}

bool QZMIDIDevice::isQueueRunning() const
{
    const juce::ScopedLock sl (lock);
    return queueRunning;
}

std::int32_t QZMIDIDevice::getNextId() const
{
    const juce::ScopedLock sl (lock);
    return nextId;
}
