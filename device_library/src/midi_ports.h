#pragma once

// The one port interface of the library. Two sides stand behind it: the operating system's MIDI
// services through JUCE (the default) and the virtual ports (qz_virtual_midi.h), which take over
// while qzvmUseVirtualPorts(1) is in force. A device sees the same interface for both, and both
// deliver each incoming message together with the identifier of the port it came from.

#include <functional>
#include <memory>
#include <vector>

#include <juce_audio_devices/juce_audio_devices.h>

class QZMIDIDevice;

namespace qz
{
struct MidiPortInfo
{
    juce::String name;        // display name
    juce::String identifier;  // what opening the port takes
};

// What an input port hands on: one complete message and the identifier of the port it came from.
using IncomingFn = std::function<void (const juce::String& sourceId, const juce::MidiMessage& message)>;

// An opened MIDI input. Between start() and stop() it hands every complete message to its
// device's handleIncomingMidiMessage, on the port's own input thread, one message at a time.
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    // Returns when no delivery of this port runs any more; none follows. Never call it with the
    // device's lock held (a running delivery holds it).
    virtual void stop() = 0;
};

// An opened MIDI output. Written with the device's lock held.
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual void startBackgroundThread() = 0;
    virtual void stopBackgroundThread() = 0;   // waits at most 5 s
    // Writes one whole message at once; returns when the system has taken it.
    virtual void sendNow (const juce::MidiMessage& message) = 0;
};

// The current ports, in the order the system lists them. Any thread.
std::vector<MidiPortInfo> listMidiInputs();
std::vector<MidiPortInfo> listMidiOutputs();

// Nothing when the port is not listed or cannot be opened.
std::unique_ptr<MidiInputPort> openMidiInput (const juce::String& identifier, QZMIDIDevice& device);
std::unique_ptr<MidiOutputPort> openMidiOutput (const juce::String& identifier);

// The two sides, selected by the functions above.
namespace juce_side
{
std::vector<MidiPortInfo> listInputs();
std::vector<MidiPortInfo> listOutputs();
std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback);
std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier);
} // namespace juce_side

namespace virtual_side
{
bool inUse();
std::vector<MidiPortInfo> listInputs();
std::vector<MidiPortInfo> listOutputs();
// Delivery runs on the virtual input thread, in the order the devices sent.
std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, IncomingFn deliver);
std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier);
} // namespace virtual_side
} // namespace qz
