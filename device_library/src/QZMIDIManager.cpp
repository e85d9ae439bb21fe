/*
 * Keeps the process-wide list of connected devices and the audio device manager behind one lazily
 * created object. Port positions are looked up in a fresh listing on every connect, so a position
 * from an earlier scan only fits while the port lists stay the same. A device enters the list once
 * both its ports have opened and leaves it through removeDevice, which checkDevice and the
 * destructor use too. Pointers handed out remain owned by the list.
 */
#include "QZMIDIManager.h"

#include <algorithm>

#include "message_thread.h"
#include "midi_ports.h"

namespace
{
QZMIDIManager* instance = nullptr;
// Set by the destructor and not cleared again, so a late getInstance returns null instead of
// building a second owner during shutdown.
bool deletedAtShutdown = false;

// Positions count in the full list, not among the matches: ports "Synth", "QZ 1", "Pad", "QZ 2"
// with the filter "QZ" give 1 and 3, which is the numbering connectByIndex expects.
std::vector<std::int32_t> matching (const std::vector<qz::MidiPortInfo>& ports, const juce::String& filter)
{
    std::vector<std::int32_t> indexes;
    for (std::size_t i = 0; i < ports.size(); ++i)
        if (ports[i].name.contains (filter))
            indexes.push_back (static_cast<std::int32_t> (i));
    return indexes;
}

const qz::MidiPortInfo* portAt (const std::vector<qz::MidiPortInfo>& ports, std::int32_t index)
{
    // The result points into `ports`, so the vector must outlive it; connectByIndex therefore
    // keeps both lists in locals.
    return index >= 0 && static_cast<std::size_t> (index) < ports.size() ? &ports[static_cast<std::size_t> (index)]
                                                                          : nullptr;
}

bool listed (const std::vector<qz::MidiPortInfo>& ports, const juce::String& identifier)
{
    return std::any_of (ports.begin(), ports.end(), [&] (const auto& p) { return p.identifier == identifier; });
}
} // namespace

QZMIDIManager* QZMIDIManager::getInstance()
{
    if (instance == nullptr && ! deletedAtShutdown)
    {
        qz::ensureMessageThread();
        instance = new QZMIDIManager();
        // `instance` is already assigned here, so a message handler that calls getInstance gets
        // this object and does not start a second creation.
        qz::dispatchOnePendingMessage();
    }
    return instance;
}

QZMIDIManager* QZMIDIManager::getInstanceWithoutCreating() noexcept
{
    return instance;
}

QZMIDIManager::QZMIDIManager()
{
    // No input channels, up to two output channels.
    audioDeviceManager.initialiseWithDefaultDevices (0, 2);
}

QZMIDIManager::~QZMIDIManager()
{
    // Both are set before the devices stop, so code that runs during the teardown gets null from
    // either getter.
    instance = nullptr;
    deletedAtShutdown = true;
    // Ends because removeDevice erases the entry it is given; a change that left the entry listed
    // would make this loop forever.
    while (! devices.empty())
        removeDevice (devices.back().get());
}

std::vector<std::int32_t> QZMIDIManager::scanInputs (const juce::String& filter) const
{
    return matching (qz::listMidiInputs(), filter);
}

std::vector<std::int32_t> QZMIDIManager::scanOutputs (const juce::String& filter) const
{
    return matching (qz::listMidiOutputs(), filter);
}

QZMIDIDevice* QZMIDIManager::connectByIndex (std::int32_t inputIndex, std::int32_t outputIndex,
                                             const juce::String& connectName)
{
    const auto inputs = qz::listMidiInputs();
    const auto outputs = qz::listMidiOutputs();
    const auto* input = portAt (inputs, inputIndex);
    const auto* output = portAt (outputs, outputIndex);
    if (input == nullptr || output == nullptr)
        return nullptr;
    return createDevice (input->identifier, output->identifier, connectName);
}

QZMIDIDevice* QZMIDIManager::createDevice (const juce::String& inputId, const juce::String& outputId,
                                           const juce::String& connectName)
{
    // A device whose ports did not both open is deleted again here, which closes the one that did.
    auto device = std::make_unique<QZMIDIDevice> (inputId, outputId);
    if (device->getOpenStatus() != 0)
        return nullptr;

    device->setName (connectName);
    // Later growth of the vector moves only the unique_ptrs, so the returned raw pointer keeps its
    // value until the device is removed.
    devices.push_back (std::move (device));
    return devices.back().get();
}

QZMIDIDevice* QZMIDIManager::findDevice (const void* handle) const noexcept
{
    // The handle is only compared by address, not dereferenced, so a pointer to something else
    // simply finds nothing.
    for (const auto& device : devices)
        if (device.get() == handle)
            return device.get();
    return nullptr;
}

bool QZMIDIManager::checkDevice (QZMIDIDevice& device)
{
    if (listed (qz::listMidiInputs(), device.getInputId()) && listed (qz::listMidiOutputs(), device.getOutputId()))
        return true;

    // The report comes first, while the device is still listed and alive. After removeDevice the
    // reference dangles, so nothing here or in the caller may use the device once false is
    // returned.
    device.reportState (-1);
    removeDevice (&device);
    return false;
}

void QZMIDIManager::removeDevice (QZMIDIDevice* device)
{
    const auto found = std::find_if (devices.begin(), devices.end(), [device] (auto& d) { return d.get() == device; });
    if (device == nullptr || found == devices.end())
        return;

    // Unlisted first, so that whatever runs while it stops no longer finds it.
    auto removed = std::move (*found);
    devices.erase (found);
    // The device is destroyed when `removed` leaves scope, after stopDevice has returned.
    removed->stopDevice();
}

std::int32_t QZMIDIManager::sampleRateCount() const
{
    // Without a current audio device the count is 0, which makes setSampleRate refuse every index.
    auto* current = audioDeviceManager.getCurrentAudioDevice();
    return current != nullptr ? current->getAvailableSampleRates().size() : 0;
}

std::int32_t QZMIDIManager::getSampleRate (std::int32_t index) const
{
    auto* current = audioDeviceManager.getCurrentAudioDevice();
    if (current == nullptr)
        return 0;
    const auto rates = current->getAvailableSampleRates();
    return juce::isPositiveAndBelow (index, rates.size()) ? juce::roundToInt (rates[index]) : 0;
}

std::int32_t QZMIDIManager::setSampleRate (std::int32_t index)
{
    if (! juce::isPositiveAndBelow (index, sampleRateCount()))
        return -1;

    // Starts from the current setup so that only the sample rate changes; `true` marks the setup
    // as the user's explicit choice.
    auto setup = audioDeviceManager.getAudioDeviceSetup();
    setup.sampleRate = getSampleRate (index);
    audioDeviceManager.setAudioDeviceSetup (setup, true);
    return 0;
}
