// The C interface for the current audio device's sample rates, through the owner's audio device
// manager. Calling thread.
#include "QZMIDIManager.h"
#include "QZUSBTools.h"

extern "C" {

int32_t getSampleRatesCount (void)
{
    auto* owner = QZMIDIManager::getInstance();
    return owner != nullptr ? owner->sampleRateCount() : 0;
}

int32_t getSampleRateWithIndex (int32_t index)
{
    auto* owner = QZMIDIManager::getInstance();
    return owner != nullptr ? owner->getSampleRate (index) : 0;
}

int32_t setSampleRateWithIndex (int32_t index)
{
    auto* owner = QZMIDIManager::getInstance();
    return owner != nullptr ? owner->setSampleRate (index) : -1;
}

} // extern "C"
