/*
 * Plays the host's part towards the device library. install() has to come before connect(), which
 * finds the ports by name and gives the library the callbacks and the port. From then on post()
 * turns each port message into a queued call, and the callbacks fill the lists, so nothing appears
 * in them until the message loop runs. The lists need no lock as long as they are used on the
 * message thread alone. They live as long as the process, so a test clears what it wants to read.
 */
#include "library_host.h"

#include <juce_events/juce_events.h>

#include "QZUSBTools.h"
#include "qz_native_api.h"
#include "qz_virtual_midi.h"

namespace library_host
{
namespace
{
// connect() registers this port and post() refuses every other one.
constexpr std::int64_t kPort = 7;
bool keeping = true;
// Grows for the life of the process; nothing sets it back, so a test compares two readings.
std::int64_t taken = 0;

// Reads anything but a 64-bit integer as a 32-bit one, so it suits only lists made of these two
// types.
std::int64_t integer (const QZNativeObject* object)
{
    return object->type == QZNativeInt64 ? object->value.as_int64 : object->value.as_int32;
}

// Copies the list (the library releases its own after the post) and runs it on the message thread.
bool post (std::int64_t port, QZNativeObject* message)
{
    if (port != kPort || message == nullptr || message->type != QZNativeArray)
        return false;
    // Every value is widened to 64 bits, which also holds the addresses of callbacks, devices and
    // data.
    std::vector<std::int64_t> values;
    for (std::int64_t i = 0; i < message->value.as_array.length; ++i)
        values.push_back (integer (message->value.as_array.values[i]));
    // The first value names the kind and the length must fit it: seven values for data (1) and
    // progress (2), four for state (0); others are dropped. Only the address of a data message's
    // bytes is copied here, so the bytes must still be readable when the call runs.
    return juce::MessageManager::callAsync ([values] {
        if (values.size() == 7 && values[0] == 1)
            reinterpret_cast<QZReceiveFn> (values[1]) (reinterpret_cast<void*> (values[2]),
                                                       static_cast<std::uint32_t> (values[3]),
                                                       reinterpret_cast<const std::uint8_t*> (values[4]),
                                                       static_cast<std::uint32_t> (values[5]),
                                                       static_cast<std::int32_t> (values[6]));
        else if (values.size() == 7 && values[0] == 2)
            reinterpret_cast<QZProgressFn> (values[1]) (reinterpret_cast<void*> (values[2]),
                                                        static_cast<std::int32_t> (values[3]),
                                                        static_cast<std::int32_t> (values[4]),
                                                        static_cast<std::int32_t> (values[5]),
                                                        static_cast<std::int32_t> (values[6]));
        else if (values.size() == 4 && values[0] == 0)
            reinterpret_cast<QZStateFn> (values[1]) (reinterpret_cast<void*> (values[2]),
                                                     static_cast<std::int32_t> (values[3]));
    });
}

// Lives as long as the process, so the address given to the library stays valid.
QZNativeApi api { QZ_NATIVE_API_MAJOR, 0, &post };

// Carries the result of a scan out of found(), which gets no context argument.
std::vector<std::int32_t> lastScan;
void found (const std::int32_t* indexes, std::int32_t count)
{
    lastScan.assign (indexes, indexes + count);
}
} // namespace

void install()
{
    qzvmUseVirtualPorts (1);
    InitUiApiDL (&api);
}

void onReceive (void* device, std::uint32_t command, const std::uint8_t* data, std::uint32_t length, std::int32_t tag)
{
    DataMessage message { device, command, std::vector<std::uint8_t> (data, data + length), tag };
    // Counted before the check, so messages that aren't kept are included.
    ++taken;
    if (keeping)
        dataMessages().push_back (std::move (message));
}

void onState (void* device, std::int32_t state)
{
    stateMessages().push_back ({ device, state });
}

void onProgress (void* device, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    progressMessages().push_back ({ device, a, b, c, d });
}

// Created on first use; the reference stays valid, so callers can clear the list in place.
std::vector<ProgressMessage>& progressMessages()
{
    static std::vector<ProgressMessage> messages;
    return messages;
}

std::vector<DataMessage>& dataMessages()
{
    static std::vector<DataMessage> messages;
    return messages;
}

std::vector<StateMessage>& stateMessages()
{
    static std::vector<StateMessage> messages;
    return messages;
}

void keepData (bool keep)
{
    keeping = keep;
}

std::int64_t receivedTotal()
{
    return taken;
}

void* connect (const std::string& name, const std::string& connectName, bool compress)
{
    lastScan.clear();
    scanInDevice (name.c_str(), &found);
    const auto input = lastScan.empty() ? -1 : lastScan.back();
    // Cleared again so that an output scan without a match can't return the input's index.
    lastScan.clear();
    scanOutDevice (name.c_str(), &found);
    const auto output = lastScan.empty() ? -1 : lastScan.back();
    if (input < 0 || output < 0)
        return nullptr;
    auto* device = connectDevice (input, output, connectName.c_str(), reinterpret_cast<void*> (&onReceive),
                                  reinterpret_cast<void*> (&onState), nullptr);
    if (device != nullptr)
    {
        // Without a registered port the library posts nothing to the host.
        registerSendPort (device, kPort);
        // Set in both cases, because the library's own default is compression on.
        setDeviceCompress (device, compress ? 1 : 0);
    }
    return device;
}
} // namespace library_host
