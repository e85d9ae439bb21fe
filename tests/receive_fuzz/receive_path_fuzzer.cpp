// Feeds arbitrary messages to the receive path of connected devices, as their input port would.
// The input is a flag byte (which device, compression, another source port, firmware-update mode)
// and then messages, each a length byte and
// that many bytes. The host's side is the application's: the post function hands each list to the
// message thread, whose callback reads every delivered byte; the queue is run after every input,
// so the library's releases run too.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <juce_events/juce_events.h>

#include "QZMIDIDevice.h"
#include "QZUSBTools.h"
#include "qz_native_api.h"
#include "qz_virtual_midi.h"

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
volatile std::uint32_t sink = 0;
int posted = 0; // lists posted and not yet taken by the host

void onReceive (void*, std::uint32_t command, const std::uint8_t* data, std::uint32_t length, std::int32_t tag)
{
    std::uint32_t sum = command + static_cast<std::uint32_t> (tag);
    for (std::uint32_t i = 0; i < length; ++i)
        sum += data[i];
    sink = sum;
    --posted;
}

bool post (std::int64_t, QZNativeObject* message)
{
    if (message == nullptr || message->type != QZNativeArray || message->value.as_array.length != 7)
        return false;
    std::int64_t values[7];
    for (int i = 0; i < 7; ++i)
    {
        const auto* element = message->value.as_array.values[i];
        values[i] = element->type == QZNativeInt64 ? element->value.as_int64 : element->value.as_int32;
    }
    ++posted;
    return juce::MessageManager::callAsync ([v = std::vector<std::int64_t> (values, values + 7)] {
        reinterpret_cast<QZReceiveFn> (v[1]) (reinterpret_cast<void*> (v[2]), static_cast<std::uint32_t> (v[3]),
                                              reinterpret_cast<const std::uint8_t*> (v[4]),
                                              static_cast<std::uint32_t> (v[5]), static_cast<std::int32_t> (v[6]));
    });
}

QZNativeApi api { QZ_NATIVE_API_MAJOR, 0, &post };

std::int32_t lastIndex = -1;
void takeLast (const std::int32_t* list, std::int32_t count)
{
    lastIndex = list[count - 1];
}

// Two devices on virtual ports, connected as the application connects: one with the packet
// protocol's name "97", one with another name.
struct Devices
{
    Devices()
    {
        juce::MessageManager::getInstance();
        qzvmUseVirtualPorts (1);
        InitUiApiDL (&api);
        for (const char* name : { "97", "raw" })
        {
            qzvmAddDevice ("Fuzz Deck", nullptr, nullptr);
            scanInDevice ("Fuzz Deck", &takeLast);
            const auto input = lastIndex;
            scanOutDevice ("Fuzz Deck", &takeLast);
            auto* device = connectDevice (input, lastIndex, name, reinterpret_cast<void*> (&onReceive), nullptr, nullptr);
            registerSendPort (device, 1);
            devices.push_back (static_cast<QZMIDIDevice*> (device));
        }
        // libFuzzer ends with exit(): shut the framework down as a host does, before the statics
        // made above are destroyed.
        std::atexit ([] {
            juce::DeletedAtShutdown::deleteAll();
            juce::MessageManager::deleteInstance();
        });
    }

    std::vector<QZMIDIDevice*> devices;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Devices rig;
    if (size == 0)
        return 0;
    auto* device = rig.devices[data[0] & 1];
    setDeviceCompress (device, (data[0] >> 1) & 1);
    device->setMode ((data[0] & 8) != 0 ? QZMIDIDevice::firmwareUpdateMode : QZMIDIDevice::normalMode);
    const auto source = (data[0] & 4) != 0 ? juce::String ("virtual-in-0") : device->getInputId();

    for (std::size_t at = 1; at + 1 < size;)
    {
        const bool wrap = (data[at] & 1) != 0;
        const auto length = std::min<std::size_t> (data[at + 1], size - at - 2);
        const auto* bytes = data + at + 2;
        at += 2 + length;
        if (! wrap || length < 3)
        {
            device->receiveBytes (source, bytes, length);
            continue;
        }
        std::vector<std::uint8_t> frame { 0xF0, 0x21, 0x25, 0x7E, 0x4A, 0x55, 0x53, 0x48,
                                          static_cast<std::uint8_t> (bytes[0] & 0x7F), 0, 0,
                                          static_cast<std::uint8_t> (bytes[1] & 0x7F),
                                          static_cast<std::uint8_t> (bytes[2] & 0x7F) };
        for (std::size_t i = 3; i < length; ++i)
        {
            frame.push_back (static_cast<std::uint8_t> (bytes[i] >> 4));
            frame.push_back (static_cast<std::uint8_t> (bytes[i] & 0x0F));
        }
        frame.push_back (0xF7);
        device->receiveBytes (source, frame.data(), frame.size());
    }
    // Until the host took every list; the release posted after the last one may wait for the
    // next input. Bounded, in case the system queue keeps reporting events of its own.
    for (int round = 0; posted > 0 && round < 10'000; ++round)
        juce::dispatchNextMessageOnSystemQueue (true);
    return 0;
}
