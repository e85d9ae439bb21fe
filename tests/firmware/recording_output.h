#pragma once

// An output port that records every message written to it.

#include <vector>

#include "byte_lists.h"
#include "midi_ports.h"

namespace firmware_testing
{
class RecordingOutput final : public qz::MidiOutputPort
{
public:
    void startBackgroundThread() override {}
    void stopBackgroundThread() override {}
    void sendNow (const juce::MidiMessage& message) override
    {
        written.emplace_back (message.getRawData(), message.getRawData() + message.getRawDataSize());
    }

    std::vector<testing_support::Bytes> written;
};
} // namespace firmware_testing
