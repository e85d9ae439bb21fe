/*
 * Sends each listing or opening call to the virtual ports or to JUCE. The choice is made anew on
 * every call, so an identifier should be opened under the same setting it was listed with.
 */
#include "midi_ports.h"

#include "QZMIDIDevice.h"

namespace qz
{
std::vector<MidiPortInfo> listMidiInputs()
{
    return virtual_side::inUse() ? virtual_side::listInputs() : juce_side::listInputs();
}

std::vector<MidiPortInfo> listMidiOutputs()
{
    return virtual_side::inUse() ? virtual_side::listOutputs() : juce_side::listOutputs();
}

std::unique_ptr<MidiInputPort> openMidiInput (const juce::String& identifier, QZMIDIDevice& device)
{
    if (! virtual_side::inUse())
        return juce_side::openInput (identifier, device);
    // The function holds a reference to the device, which must therefore outlive the port's
    // deliveries.
    return virtual_side::openInput (identifier, [&device] (const juce::String& sourceId, const juce::MidiMessage& message)
                                    { device.handleIncomingMidiMessage (sourceId, message); });
}

std::unique_ptr<MidiOutputPort> openMidiOutput (const juce::String& identifier)
{
    return virtual_side::inUse() ? virtual_side::openOutput (identifier) : juce_side::openOutput (identifier);
}
} // namespace qz
