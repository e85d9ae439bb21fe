#pragma once

// Firmware files built in memory, and an output that records what the updater writes.

#include <cstdint>
#include <vector>

#include "midi_ports.h"
#include "byte_lists.h"

namespace firmware_testing
{
using testing_support::Bytes;

struct Section
{
    std::uint8_t type;
    Bytes data;
};

// A file with the given sections, laid out one after the other in the data area.
inline Bytes makeFile (const std::vector<Section>& sections)
{
    Bytes file (56, 0);
    const char marker[] = "ZKR-58";
    for (int i = 0; i < 6; ++i)
        file[12 + static_cast<std::size_t> (i)] = static_cast<std::uint8_t> (marker[i]);
    file[34] = static_cast<std::uint8_t> (sections.size());

    std::uint32_t offset = 0;
    Bytes data;
    for (const auto& s : sections)
    {
        Bytes entry (16, 0);
        entry[3] = s.type;
        const auto off = testing_support::le32 (offset);
        const auto size = testing_support::le32 (static_cast<std::uint32_t> (s.data.size()));
        std::copy (off.begin(), off.end(), entry.begin() + 8);
        std::copy (size.begin(), size.end(), entry.begin() + 12);
        file.insert (file.end(), entry.begin(), entry.end());
        data.insert (data.end(), s.data.begin(), s.data.end());
        offset += static_cast<std::uint32_t> (s.data.size());
    }
    file.insert (file.end(), data.begin(), data.end());
    return file;
}

class RecordingOutput final : public qz::MidiOutputPort
{
public:
    void startBackgroundThread() override {}
    void stopBackgroundThread() override {}
    void sendNow (const juce::MidiMessage& message) override
    {
        written.emplace_back (message.getRawData(), message.getRawData() + message.getRawDataSize());
    }

    std::vector<Bytes> written;
};
} // namespace firmware_testing
