/*
 * Reports device events to the host as flat lists of numbers. Each list starts with the kind (0
 * state, 1 data, 2 progress), the callback's address and the device's address, followed by the
 * values of that kind. The three public functions only choose the kind and the values; post builds
 * the list and hands it to postToHost.
 */
#include "port_messages.h"

#include <array>
#include <cstdio>

#include "QZMIDIDevice.h"
#include "native_port_api.h"

namespace qz
{
namespace
{
QZNativeObject int32Object (std::int32_t value)
{
    QZNativeObject object {};
    object.type = QZNativeInt32;
    object.value.as_int32 = value;
    return object;
}

QZNativeObject int64Object (std::int64_t value)
{
    QZNativeObject object {};
    object.type = QZNativeInt64;
    object.value.as_int64 = value;
    return object;
}

// Pointers travel as plain 64-bit numbers, so the host gets an address and not what lies behind
// it.
std::int64_t addressOf (const void* pointer)
{
    return static_cast<std::int64_t> (reinterpret_cast<std::intptr_t> (pointer));
}

// The list lives on this stack frame; the host copies it during the post.
template <std::size_t count>
void post (const QZMIDIDevice& device, std::int32_t kind, void* callback, std::array<QZNativeObject, count> rest)
{
    const auto port = device.getPort();
    // A device without a port drops the message; nothing is queued for later.
    if (! port)
        return;

    // Three leading elements plus the rest: 4 for a state message, 7 for data and progress.
    std::array<QZNativeObject, count + 3> elements;
    elements[0] = int32Object (kind);
    elements[1] = int64Object (addressOf (callback));
    elements[2] = int64Object (addressOf (&device));
    std::copy (rest.begin(), rest.end(), elements.begin() + 3);

    std::array<QZNativeObject*, count + 3> values;
    // The list refers to its elements by address, so elements must stay in place until postToHost
    // returns.
    for (std::size_t i = 0; i < elements.size(); ++i)
        values[i] = &elements[i];

    QZNativeObject list {};
    list.type = QZNativeArray;
    list.value.as_array.length = static_cast<std::int64_t> (values.size());
    list.value.as_array.values = values.data();
    postToHost (*port, &list);
}
} // namespace

void postDeviceState (const QZMIDIDevice& device, void* stateCallback, std::int32_t state)
{
    if (stateCallback != nullptr)
        post<1> (device, 0, stateCallback, { int32Object (state) });
}

void postDeviceData (const QZMIDIDevice& device, void* receiveCallback, std::uint32_t command,
                     const std::uint8_t* bytes, std::uint32_t count, std::int32_t tag)
{
    std::printf ("\nonIncoming\nCurrent timestamp: %lld\n", static_cast<long long> (juce::Time::currentTimeMillis()));
    // Command and count keep their bits but arrive signed, so a command from 0x80000000 up shows
    // as negative. The data bytes are passed by address only and must stay valid until the host
    // has finished with them.
    post<4> (device, 1, receiveCallback,
             { int32Object (static_cast<std::int32_t> (command)), int64Object (addressOf (bytes)),
               int32Object (static_cast<std::int32_t> (count)), int32Object (tag) });
}

void postDeviceProgress (const QZMIDIDevice& device, void* progressCallback,
                         std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    post<4> (device, 2, progressCallback, { int32Object (a), int32Object (b), int32Object (c), int32Object (d) });
}
} // namespace qz
