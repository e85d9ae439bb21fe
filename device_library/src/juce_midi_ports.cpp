// The operating system's MIDI services, through JUCE's MidiInput and MidiOutput.
#include "midi_ports.h"

namespace qz::juce_side
{
namespace
{
// Keeps JUCE's order and copies only the name and the identifier, the latter being what openInput
// and openOutput take.
std::vector<MidiPortInfo> toPortList (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    std::vector<MidiPortInfo> ports;
    ports.reserve (static_cast<std::size_t> (devices.size()));
    for (const auto& device : devices)
        ports.push_back ({ device.name, device.identifier });
    return ports;
}

// JUCE delivers to the callback (the device itself) on the system's MIDI thread.
class JuceInputPort final : public MidiInputPort
{
public:
    // The port owns the JUCE input, so destroying the port closes it. Opening alone delivers
    // nothing; messages flow only after start().
    explicit JuceInputPort (std::unique_ptr<juce::MidiInput> opened) : input (std::move (opened)) {}
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    std::unique_ptr<juce::MidiInput> input;
};

// Owns the JUCE output in the same way. The background thread serves JUCE's queued blocks of
// messages; sendNow does not pass through it and sends on the calling thread.
class JuceOutputPort final : public MidiOutputPort
{
public:
    explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> opened) : output (std::move (opened)) {}
    void startBackgroundThread() override { output->startBackgroundThread(); }
    void stopBackgroundThread() override { output->stopBackgroundThread(); }
    void sendNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};
} // namespace

std::vector<MidiPortInfo> listInputs()
{
    return toPortList (juce::MidiInput::getAvailableDevices());
}

std::vector<MidiPortInfo> listOutputs()
{
    return toPortList (juce::MidiOutput::getAvailableDevices());
}

std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback)
{
    // JUCE keeps the plain pointer to the callback, so the callback must outlive the returned
    // port.
    auto input = juce::MidiInput::openDevice (identifier, &callback);
    // A failed open stays a null pointer; wrapping it would give a port whose first call
    // dereferences null.
    return input != nullptr ? std::make_unique<JuceInputPort> (std::move (input)) : nullptr;
}

std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier)
{
    auto output = juce::MidiOutput::openDevice (identifier);
    return output != nullptr ? std::make_unique<JuceOutputPort> (std::move (output)) : nullptr;
}
} // namespace qz::juce_side
