#pragma once

// The library's side of the mixer's firmware updater: reads a firmware file, probes the updater
// on timer 2 until it answers with its packet size, then sends the file's sections in the order
// 0, 1, 16, 3, each as a phase start, a section header, numbered data packets and a section end,
// one message in flight, and reports progress as (a, b, c, 2): (1, acknowledged, total) for
// every packet sent, (0, total, total) at the finish, (-1, acknowledged, 0) on failure.
//
// Threads: startUpdate on the host's thread, timer 2 on the library's message thread,
// handleUpdateMessage on the MIDI input thread; each runs with the owner's lock held for its
// whole run, writes and reports included.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <juce_events/juce_events.h>

#include "firmware_file.h"
#include "midi_ports.h"

class QZFirmware final : public juce::MultiTimer
{
public:
    enum FirmwareState : std::int32_t
    {
        probing = 0, phaseStartSent = 1, sectionHeaderSent = 2, dataPacketSent = 3, sectionEndSent = 4,
        finished = 7, idle = 8
    };

    static constexpr int updateTimer = 2;
    // One probe per step and 100 silent steps end the update: 100 ms gives the updater 10 s to
    // come up and answer, and 10 s after its last message (a flash erase) before the update fails.
    static constexpr int updateIntervalMs = 100;
    static constexpr std::int32_t stepLimit = 100;
    static constexpr std::int32_t progressMark = 2;

    using ProgressCallback = std::function<void (std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)>;

    // The lock is the owning device's (a recursive lock); the updater takes it for every operation.
    explicit QZFirmware (juce::CriticalSection& ownerLock);
    ~QZFirmware() override;

    void setProgressCallback (ProgressCallback callback);
    // The borrowed output every message is written to; none: messages are not written and the
    // dialogue goes on as if they had been.
    void setOutput (qz::MidiOutputPort* newOutput);
    qz::MidiOutputPort* getOutput() const;

    // 0 started; a negative FileError when the file is refused, and then nothing changes.
    std::int32_t startUpdate (const std::string& utf8Path, qz::MidiOutputPort* newOutput);
    // The same over a file already in memory.
    std::int32_t startUpdate (std::span<const std::uint8_t> file, qz::MidiOutputPort* newOutput);

    void timerCallback (int timerId) override;
    void handleUpdateMessage (const std::uint8_t* message, std::size_t count);

    FirmwareState getState() const;
    std::int32_t getPhase() const;
    std::int32_t getProbes() const;
    std::int32_t getSilentTicks() const;
    std::uint16_t getPacketSize() const;
    std::int32_t getPacketsSent() const;
    std::int32_t getTotalPackets() const;
    qz::firmware::FirmwareFileHeader getHeader() const;

private:
    void begin (qz::firmware::FirmwareImage image, qz::MidiOutputPort* newOutput);
    void sendPhaseStart();
    void sendSectionHeader();
    void sendNextPacket();
    void sendSectionEnd();
    void finishUpdate();
    void failUpdate();
    void write (const std::vector<std::uint8_t>& message);
    void report (std::int32_t a, std::int32_t b, std::int32_t c);
    std::int32_t countOf (std::int32_t phase) const;
    std::int32_t totalPackets() const;

    juce::CriticalSection& lock;
    ProgressCallback onProgress;
    std::int32_t phase = 0;
    FirmwareState state = idle;
    std::int32_t silentTicks = 0;
    std::int32_t probes = 0;
    std::uint16_t packetSize = 0;
    std::array<std::int32_t, qz::firmware::sectionTypes.size()> packetCount {};
    std::int32_t packetsSent = 0;
    std::int32_t packetIndex = 0;
    std::array<qz::firmware::Nibbles, qz::firmware::sectionTypes.size()> sectionNibbles;
    qz::firmware::FirmwareFileHeader header;
    qz::MidiOutputPort* output = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QZFirmware)
};
