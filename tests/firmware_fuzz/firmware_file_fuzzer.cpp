// The input is a firmware file. It is parsed exactly as long as it is (so a read past its end is
// caught); an accepted file is then sent to an updater that answers the probe with a packet size
// from the input's first byte and acknowledges every message, so that every section is cut into
// packets to its end.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <juce_events/juce_events.h>

#include "QZFirmware.h"
#include "firmware_file.h"

namespace
{
volatile std::int32_t sink = 0;

struct Framework
{
    Framework()
    {
        juce::MessageManager::getInstance();
        // The timer thread (and the framework's list of what it deletes at shutdown) comes into
        // being before the exit handler below is registered, so that it is still there when the
        // handler runs: libFuzzer ends with exit().
        {
            juce::CriticalSection lock;
            QZFirmware warmUp { lock };
            warmUp.startUpdate (std::span<const std::uint8_t>(), nullptr);
        }
        std::atexit ([] {
            juce::DeletedAtShutdown::deleteAll();
            juce::MessageManager::deleteInstance();
        });
    }
};

std::vector<std::uint8_t> probeAnswer (std::uint16_t size)
{
    std::vector<std::uint8_t> m (39, 0);
    m[0] = 0xF0; m[1] = 0x7E; m[2] = 0x48; m[3] = 0x01;
    m[36] = static_cast<std::uint8_t> ((size >> 4) & 0x7F);
    m[37] = static_cast<std::uint8_t> (size & 0x0F);
    m[38] = 0xF7;
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Framework framework;
    const std::vector<std::uint8_t> file (data, data + size);   // exactly as long as the input
    const auto parsed = qz::firmware::parseFirmwareFile (file);
    if (! std::holds_alternative<qz::firmware::FirmwareImage> (parsed))
        return 0;

    juce::CriticalSection lock;
    QZFirmware firmware { lock };
    firmware.setProgressCallback ([] (std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t) { sink = a + b + c; });
    if (firmware.startUpdate (file, nullptr) != 0)
        std::abort();   // the parser accepted it

    const std::uint8_t ack[] { 0xF0, 0x7E, 0x48, 0x03, 0x7F, 0xF7 };
    const std::uint8_t phaseAnswer[] { 0xF0, 0x7E, 0x48, 0x7F, 0x00, 0x00, 0xF7 };
    const auto answer = probeAnswer (static_cast<std::uint16_t> (size > 0 ? data[0] % 64 + 1 : 1));
    firmware.timerCallback (QZFirmware::updateTimer);
    firmware.handleUpdateMessage (answer.data(), answer.size());
    while (firmware.getState() != QZFirmware::finished && firmware.getState() != QZFirmware::idle)
    {
        if (firmware.getState() == QZFirmware::phaseStartSent)
            firmware.handleUpdateMessage (phaseAnswer, sizeof (phaseAnswer));
        else
            firmware.handleUpdateMessage (ack, sizeof (ack));
    }
    if (firmware.getState() != QZFirmware::finished || firmware.getPacketsSent() != firmware.getTotalPackets())
        std::abort();
    return 0;
}
