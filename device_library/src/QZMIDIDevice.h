#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <juce_audio_devices/juce_audio_devices.h>

#include "QZBootPack.h"
#include "QZDeviceMessage.h"
#include "QZFirmware.h"
#include "QZReceiveBuffer.h"
#include "midi_ports.h"
#include "packet_protocol.h"

// One connected mixer: an opened MIDI input and output, its mode, the callbacks through which it
// reports to the host, its queue of outgoing messages and the incoming message being reassembled.
//
// Threads: the host's calling thread (the exports), the library's message thread (the timer
// steps) and the input port's thread (handleIncomingMidiMessage) all reach a device. Everything
// they share is guarded by the device's one recursive lock (getLock()); every public operation
// takes it, except stopDevice, which lets it go while the input stops.
class QZMIDIDevice final : public juce::MidiInputCallback, public juce::MultiTimer
{
public:
    enum DeviceMode : std::int32_t { normalMode = 0, bootMode = 1, firmwareUpdateMode = 2 };

    static constexpr int sendQueueTimer = 0;
    static constexpr int bootTimer = 1;
    // One chunk per step: 250 steps a second drain 125 one-chunk messages a second (a one-chunk
    // message takes two steps), twice the rate of a control being dragged.
    static constexpr int sendQueueIntervalMs = 4;
    static constexpr int bootIntervalMs = 33;

    using DataCallback = std::function<void (QZMIDIDevice&, std::uint32_t command, const std::uint8_t* bytes,
                                             std::uint32_t count, std::int32_t tag)>;
    using SentCallback = std::function<void (QZMIDIDevice&, std::int32_t id, std::int32_t state, std::uint32_t command)>;
    using StateCallback = std::function<void (QZMIDIDevice&, std::int32_t state)>;
    using ProcessCallback = std::function<void (QZMIDIDevice&, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)>;

    // Opens the output and then the input (also when the output failed); getOpenStatus() says
    // whether both opened. The input delivers from here on. Host thread.
    QZMIDIDevice (const juce::String& inputIdentifier, const juce::String& outputIdentifier);
    ~QZMIDIDevice() override;

    juce::CriticalSection& getLock() noexcept { return lock; }

    std::int32_t getOpenStatus() const;            // 0 both ports opened, -1 otherwise
    juce::String getInputId() const;
    juce::String getOutputId() const;

    void setName (const juce::String& connectName);
    juce::String getName() const;

    void setCallbacks (DataCallback data, StateCallback state, SentCallback sent);
    void setProcessCallback (ProcessCallback process);
    void setPort (std::int64_t hostPort);
    std::optional<std::int64_t> getPort() const;   // none until the host registered one

    void setCompress (bool on);
    bool getCompress() const;
    void setMode (DeviceMode newMode);
    DeviceMode getMode() const;

    // Commands whose payloads are never compressed, and whose completed input is never handed
    // to the host.
    static bool isUncompressedCommand (std::uint32_t command) noexcept;

    // Queues one message (the data are copied) and makes sure the send-queue timer runs. Returns
    // its identifier, or -1 when its payload is too long to frame (nothing queued, no identifier
    // used).
    std::int32_t queueMessage (std::uint32_t command, const std::uint8_t* data, std::size_t count, std::uint8_t tag);
    // Queues one write of a drag (drag > 0): a write of the same drag to the same parameter that
    // still waits unstarted in the queue is removed, and this one goes to the end, so a drag's
    // writes never pile up and never pass a later write of another kind. The parameter is the
    // command and tag with the first `parameterBytes` data bytes. -1 (nothing queued, nothing
    // removed) for a drag of 0 or below, more parameter bytes than data, or a payload too long.
    std::int32_t queueDragMessage (std::uint32_t command, const std::uint8_t* data, std::size_t count,
                                   std::uint8_t tag, std::int32_t drag, std::size_t parameterBytes);
    // Writes a DirectMessageFrame at once, ahead of the queue, in every mode. 0, or -1 without an
    // output (or for more data than a direct frame carries).
    std::int32_t sendDirect (std::uint32_t command, const std::uint8_t* data, std::size_t count);
    void startQueueTimer();
    // Writes the message's next chunk; returns its send state after the step.
    std::uint16_t sendMessage (QZDeviceMessage& message);

    // Closes the input and the output and empties the send queue. Host thread; never with the lock held.
    void stopDevice();

    // Reports a state (-1: the ports are gone) through the state callback.
    void reportState (std::int32_t state);

    // Gives the firmware updater the device's output when it has none, then returns it.
    QZFirmware& getFirmware();
    // Switches to firmware-update mode and starts the updater on the file; its reports come back
    // through the progress callback, and every report but a packet's returns the device to normal
    // mode. On a refused start (a negative result) the device keeps its earlier mode. Host thread.
    std::int32_t startFirmwareUpdate (const std::string& utf8Path);

    // Reads the boot description and its data files into the boot queue, enters boot mode and
    // starts timer 1; the transfer's reports come back through the progress callback. 0 started
    // (or nothing to send), else a negative qz::boot::StartError, and then the queue is empty and
    // nothing is sent; a transfer that was running ends with a failure report. Host thread; the
    // files are read without the lock.
    std::int32_t startBootTransfer (const std::string& utf8DescriptionPath);
    // Reports (code, 0, 0, 1), returns to normal mode and stops timer 1. Lock held.
    void finishBootTransfer (std::int32_t code);
    std::size_t getBootQueueLength() const;

    std::size_t getQueueLength() const;
    bool isQueueRunning() const;
    std::int32_t getNextId() const;

    // Timer steps on the library's message thread: timer 0 runs the send queue, timer 1 the boot
    // transfer; other timers do nothing.
    void timerCallback (int timerId) override;

    // Every complete message of the input port arrives here with the identifier of the port that
    // delivered it, on that port's input thread. JUCE's ports come in through the first form.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handleIncomingMidiMessage (const juce::String& sourceId, const juce::MidiMessage& message);
    void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) override {}

    // The receive path over the raw bytes of one complete message (QZMIDIDeviceReceive.cpp).
    void receiveBytes (const juce::String& sourceId, const std::uint8_t* message, std::size_t count);
    // Delivers one message to the host: copies the bytes, hands them to the data callback, and
    // ends any reassembly.
    void reciveMidiData (std::uint32_t command, const std::uint8_t* bytes, std::size_t count, std::int32_t tag);

private:
    std::int32_t queue (std::uint32_t command, const std::uint8_t* data, std::size_t count, std::uint8_t tag,
                        std::optional<QZDragKey> dragKey);
    void sendQueueStep();
    // The boot transfer's steps (QZMIDIDeviceBoot.cpp), under the lock.
    void bootStep();
    void sendBootMessage (std::uint32_t command, std::span<const std::uint8_t> data);
    void handleBootAcknowledgement (const std::uint8_t* data, std::size_t count);

    // The receive path's steps and its hand-offs to the transfers, under the lock.
    void takeChunk (const std::uint8_t* message, std::size_t count);
    void finishMessage();
    void handOffToFirmware (const std::uint8_t* message, std::size_t count);
    void handOffBootAcknowledgement (const QZReceiveBuffer& buffer);
    void forwardFirmwareProgress (std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

    juce::CriticalSection lock;

    std::int32_t openStatus = 0;
    DeviceMode mode = normalMode;
    juce::String name;
    DataCallback onData;
    SentCallback onSent;
    StateCallback onState;
    ProcessCallback onProcess;
    std::int32_t nextId = 0;
    std::optional<std::int64_t> port;
    bool queueRunning = false;
    bool compress = true;
    std::unique_ptr<QZReceiveBuffer> receiveBuffer;
    std::deque<QZDeviceMessage> sendQueue;
    std::deque<QZBootPack> bootQueue;
    bool bootEndSent = false;
    std::optional<QZDeviceMessage> bootMessage;   // the boot message being written, one chunk a step
    std::array<std::uint8_t, qz::packet::chunkBufferSize> txBuffer {};
    juce::String inputId;
    juce::String outputId;
    std::unique_ptr<qz::MidiOutputPort> midiOutput;
    std::unique_ptr<qz::MidiInputPort> midiInput;
    std::unique_ptr<QZFirmware> firmware;   // after the lock it borrows

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QZMIDIDevice)
};
