// The receive path of a device: every complete message of its input port, on the port's thread.
#include "QZMIDIDevice.h"

void QZMIDIDevice::handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message)
{
    handleIncomingMidiMessage (source != nullptr ? source->getIdentifier() : juce::String(), message);
}

void QZMIDIDevice::handleIncomingMidiMessage (const juce::String& sourceId, const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);
    juce::ignoreUnused (sourceId, message);
}
