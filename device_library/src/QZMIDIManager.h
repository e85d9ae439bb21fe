#pragma once

#include <memory>
#include <vector>

#include <juce_audio_devices/juce_audio_devices.h>

#include "QZMIDIDevice.h"

// The one device owner of the process: lists and matches MIDI ports by name, creates, checks
// and removes devices, and answers the sample-rate questions through its audio device manager.
// Host thread (one caller at a time); deleted by the framework's delete-at-shutdown list.
class QZMIDIManager final : private juce::DeletedAtShutdown
{
public:
    // Creates the owner on first use (after making sure the message manager exists) and then
    // dispatches at most one pending message. Null once the owner has been deleted at shutdown.
    static QZMIDIManager* getInstance();
    static QZMIDIManager* getInstanceWithoutCreating() noexcept;

    // Positions, from 0, of the ports whose display name contains the filter (case sensitive;
    // an empty filter matches every port).
    std::vector<std::int32_t> scanInputs (const juce::String& filter) const;
    std::vector<std::int32_t> scanOutputs (const juce::String& filter) const;

    // Resolves the positions against the current lists and creates the device; null for a
    // position outside its list or a port that cannot be opened.
    QZMIDIDevice* connectByIndex (std::int32_t inputIndex, std::int32_t outputIndex, const juce::String& connectName);
    QZMIDIDevice* createDevice (const juce::String& inputId, const juce::String& outputId, const juce::String& connectName);

    // The listed device behind a host handle, or null for anything else.
    QZMIDIDevice* findDevice (const void* handle) const noexcept;

    // True while both ports are listed; otherwise reports -1 through the device's state
    // callback, removes the device and returns false.
    bool checkDevice (QZMIDIDevice& device);
    // Unlists, stops and deletes a listed device; anything else is ignored.
    void removeDevice (QZMIDIDevice* device);

    std::int32_t sampleRateCount() const;
    std::int32_t getSampleRate (std::int32_t index) const;   // rounded Hz; 0 outside 0 to count-1
    std::int32_t setSampleRate (std::int32_t index);         // 0; -1 outside 0 to count-1

    juce::AudioDeviceManager& getAudioDeviceManager() noexcept { return audioDeviceManager; }

private:
    QZMIDIManager();
    ~QZMIDIManager() override;

    std::vector<std::unique_ptr<QZMIDIDevice>> devices;   // in the order of connection
    juce::AudioDeviceManager audioDeviceManager;
};
