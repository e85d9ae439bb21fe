/*
 * Drives the update as a state machine: replies move it forward, while the timer only probes,
 * counts silence and gives up. begin arms the probing, and the answer to a probe fixes the packet
 * size and the packet counts. From then on handleUpdateMessage picks the next message from the
 * state and the reply, and the state is set before each write. sendNextPacket moves on to the next
 * phase when a section runs out of packets; finishUpdate and failUpdate stop the timer.
 */
#include "QZFirmware.h"

#include "firmware_messages.h"

namespace fw = qz::firmware;

namespace
{
std::size_t slotOf (std::int32_t phase)
{
    return static_cast<std::size_t> (fw::sectionSlot (static_cast<std::uint8_t> (phase)));
}

// In the order 0, 1, 16, 3, phase 1 gives 16. The last section, like a phase outside the order,
// gives allSectionsDone.
std::int32_t nextPhase (std::int32_t phase)
{
    for (std::size_t i = 0; i + 1 < fw::sendingOrder.size(); ++i)
        if (fw::sendingOrder[i] == phase)
            return fw::sendingOrder[i + 1];
    return fw::allSectionsDone;
}
} // namespace

QZFirmware::QZFirmware (juce::CriticalSection& ownerLock) : lock (ownerLock) {}

QZFirmware::~QZFirmware()
{
    // Stopped while the members that timerCallback uses still exist.
    stopTimer (updateTimer);
}

void QZFirmware::setProgressCallback (ProgressCallback callback)
{
    const juce::ScopedLock sl (lock);
    onProgress = std::move (callback);
}

void QZFirmware::setOutput (qz::MidiOutputPort* newOutput)
{
    const juce::ScopedLock sl (lock);
    output = newOutput;
}

qz::MidiOutputPort* QZFirmware::getOutput() const
{
    const juce::ScopedLock sl (lock);
    return output;
}

std::int32_t QZFirmware::startUpdate (const std::string& utf8Path, qz::MidiOutputPort* newOutput)
{
    auto read = fw::readFirmwareFile (utf8Path);
    if (const auto* error = std::get_if<fw::FileError> (&read))
        return static_cast<std::int32_t> (*error);
    begin (std::move (std::get<fw::FirmwareImage> (read)), newOutput);
    return 0;
}

std::int32_t QZFirmware::startUpdate (std::span<const std::uint8_t> file, qz::MidiOutputPort* newOutput)
{
    auto parsed = fw::parseFirmwareFile (file);
    if (const auto* error = std::get_if<fw::FileError> (&parsed))
        return static_cast<std::int32_t> (*error);
    begin (std::move (std::get<fw::FirmwareImage> (parsed)), newOutput);
    return 0;
}

void QZFirmware::begin (fw::FirmwareImage image, qz::MidiOutputPort* newOutput)
{
    const juce::ScopedLock sl (lock);
    header = image.header;
    sectionNibbles = std::move (image.sectionNibbles);
    // An update already running is replaced: its counts go, and the packet size stays 0 until a
    // probe is answered.
    packetCount = {};
    packetSize = 0;
    phase = fw::section0;
    state = probing;
    probes = silentTicks = packetIndex = packetsSent = 0;
    output = newOutput;
    startTimer (updateTimer, updateIntervalMs);
}

void QZFirmware::timerCallback (int timerId)
{
    const juce::ScopedLock sl (lock);
    if (timerId != updateTimer)
        return;

    switch (state)
    {
        case probing:
            // Ticks 1 to 100 each send a probe; the 101st, with no answer yet, fails the update.
            if (probes >= stepLimit)
            {
                failUpdate();
                return;
            }
            write (fw::makeProbe());
            ++probes;
            return;
        case phaseStartSent:
        case sectionHeaderSent:
        case dataPacketSent:
        case sectionEndSent:
            // Counts ticks since the last updater message, which puts the count back to 0; the
            // tick that finds it at 100 fails the update.
            if (silentTicks >= stepLimit)
                failUpdate();
            else
                ++silentTicks;
            return;
        case finished:
        case idle:
            return;
    }
}

void QZFirmware::handleUpdateMessage (const std::uint8_t* message, std::size_t count)
{
    const juce::ScopedLock sl (lock);
    if (message == nullptr || ! fw::isUpdaterMessage (message, count))
        return;
    silentTicks = 0;

    const bool acknowledged = fw::isAcknowledgement (message, count);
    switch (state)
    {
        case probing:
            if (const auto size = fw::probeAnswerPacketSize (message, count))
            {
                packetSize = *size;
                for (const auto type : fw::sendingOrder)
                {
                    // Two nibbles make one byte, and the packet count rounds up: 2000 nibbles are
                    // 1000 bytes, which at a packet size of 256 need (1000 + 255) / 256 = 4
                    // packets. An empty section gets 0.
                    const auto bytes = sectionNibbles[slotOf (type)].size() / 2;
                    packetCount[slotOf (type)] = static_cast<std::int32_t> ((bytes + packetSize - 1) / packetSize);
                }
                sendPhaseStart();
            }
            return;
        case phaseStartSent:
            // Any updater message except a refusal lets the section header go; the later states
            // insist on an acknowledgement.
            if (fw::isRefusal (message, count))
                failUpdate();
            else
                sendSectionHeader();
            return;
        case sectionHeaderSent:
            if (acknowledged)
                sendNextPacket();
            else
                failUpdate();
            return;
        case dataPacketSent:
            if (acknowledged)
            {
                ++packetIndex;
                // Worked out from the sections before this one instead of counted up: with 4
                // packets in section 0, the first acknowledgement in section 1 gives 4 + 1 = 5.
                std::int32_t done = 0;
                for (const auto type : fw::sendingOrder)
                {
                    if (type == phase)
                        break;
                    done += countOf (type);
                }
                packetsSent = done + packetIndex;
            }
            else
            {
                silentTicks = 1;   // a request to send the same packet again
            }
            // Without an acknowledgement packetIndex has not moved, so this sends the same packet
            // again.
            sendNextPacket();
            return;
        case sectionEndSent:
            // The phase was already advanced when the section end was sent, so it names what comes
            // next, not the section just closed.
            if (! acknowledged)
                failUpdate();
            else if (phase == fw::allSectionsDone)
                finishUpdate();
            else
                sendPhaseStart();
            return;
        case finished:
        case idle:
            return;
    }
}

void QZFirmware::sendPhaseStart()
{
    state = phaseStartSent;
    write (fw::makePhaseStart (static_cast<std::uint8_t> (phase)));
}

void QZFirmware::sendSectionHeader()
{
    state = sectionHeaderSent;
    packetIndex = 0;
    // Sections without packets are passed over: with counts 4, 0, 2, 0 in sending order, phase 1
    // becomes 16.
    while (phase != fw::allSectionsDone && countOf (phase) == 0)
        phase = nextPhase (phase);

    // Only empty sections were left. A section end still goes out, and its acknowledgement leads
    // to finishUpdate.
    if (phase == fw::allSectionsDone)
    {
        state = sectionEndSent;
        sendSectionEnd();
        return;
    }
    const auto bytes = static_cast<std::uint32_t> (sectionNibbles[slotOf (phase)].size() / 2);
    write (fw::makeSectionHeader (bytes, static_cast<std::uint32_t> (countOf (phase))));
}

void QZFirmware::sendNextPacket()
{
    state = dataPacketSent;
    // The section's last packet is acknowledged. The phase must move before the section end goes
    // out, since the reply is judged by it.
    if (packetIndex >= countOf (phase))
    {
        packetIndex = 0;
        phase = nextPhase (phase);
        state = sectionEndSent;
        sendSectionEnd();
        return;
    }
    write (fw::makeDataPacket (sectionNibbles[slotOf (phase)], packetSize, packetIndex));
    // The packet just written is not counted yet: with 6 in total, the reports run from (1, 0, 6)
    // to (1, 5, 6), and finishUpdate reports the sixth.
    report (1, packetsSent, totalPackets());
}

void QZFirmware::sendSectionEnd()
{
    write (fw::makeSectionEnd());
}

void QZFirmware::finishUpdate()
{
    stopTimer (updateTimer);
    state = finished;
    write (fw::makeFinish());
    report (0, packetsSent, totalPackets());
}

// Every failure also stops timer 2: an idle updater has nothing to watch.
void QZFirmware::failUpdate()
{
    stopTimer (updateTimer);
    state = idle;
    phase = fw::section0;
    // Swapping with an empty container releases the image's memory, which clearing alone need not
    // do.
    for (auto& nibbles : sectionNibbles)
        fw::Nibbles().swap (nibbles);
    packetIndex = 0;
    packetSize = 0;
    packetCount = {};
    // packetsSent is left as it was, so the report tells how far the update got.
    report (-1, packetsSent, 0);
}

void QZFirmware::write (const std::vector<std::uint8_t>& message)
{
    if (output != nullptr)
        output->sendNow (juce::MidiMessage (message.data(), static_cast<int> (message.size())));
}

void QZFirmware::report (std::int32_t a, std::int32_t b, std::int32_t c)
{
    // Called with the lock held. The callback may use the getters on this thread, but must not
    // wait for another thread that needs the lock.
    if (onProgress)
        onProgress (a, b, c, progressMark);
}

std::int32_t QZFirmware::countOf (std::int32_t sectionPhase) const
{
    return packetCount[slotOf (sectionPhase)];
}

std::int32_t QZFirmware::totalPackets() const
{
    std::int32_t total = 0;
    for (const auto type : fw::sendingOrder)
        total += countOf (type);
    return total;
}

// The lock is held while the returned value is copied; `field` may also be an expression, as
// totalPackets() is, which then sees all its counts from one moment.
#define QZ_FIRMWARE_GETTER(type, name, field) \
    type QZFirmware::name() const { const juce::ScopedLock sl (lock); return field; }
QZ_FIRMWARE_GETTER (QZFirmware::FirmwareState, getState, state)
QZ_FIRMWARE_GETTER (std::int32_t, getPhase, phase)
QZ_FIRMWARE_GETTER (std::int32_t, getProbes, probes)
QZ_FIRMWARE_GETTER (std::int32_t, getSilentTicks, silentTicks)
QZ_FIRMWARE_GETTER (std::uint16_t, getPacketSize, packetSize)
QZ_FIRMWARE_GETTER (std::int32_t, getPacketsSent, packetsSent)
QZ_FIRMWARE_GETTER (std::int32_t, getTotalPackets, totalPackets())
QZ_FIRMWARE_GETTER (qz::firmware::FirmwareFileHeader, getHeader, header)
#undef QZ_FIRMWARE_GETTER
