// A host of the device library for tests, as the application's runtime is one: its post function
// copies each port message and hands it to the JUCE message thread, which calls the callback that
// the message names. The callbacks below copy what they get into lists read on the message thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace library_host
{
struct DataMessage
{
    void* device = nullptr;
    std::uint32_t command = 0;
    std::vector<std::uint8_t> data;
    std::int32_t tag = 0;
};

struct StateMessage
{
    void* device = nullptr;
    std::int32_t state = 0;
};

struct ProgressMessage
{
    void* device = nullptr;
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    bool operator== (const ProgressMessage&) const = default;
};

// Hands the library the post function (InitUiApiDL) and uses virtual ports only.
void install();

// The host's callbacks, as connectDevice and the port messages name them.
void onReceive (void* device, std::uint32_t command, const std::uint8_t* data, std::uint32_t length, std::int32_t tag);
void onState (void* device, std::int32_t state);
void onProgress (void* device, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

// What the callbacks got so far (message thread). With keepData off, onReceive still copies the
// bytes but keeps only the count (for long streams).
std::vector<DataMessage>& dataMessages();
std::vector<StateMessage>& stateMessages();
std::vector<ProgressMessage>& progressMessages();
void keepData (bool keep);
std::int64_t receivedTotal(); // every message onReceive took

// Scans for ports named `name`, connects the last of each with `connectName` and the callbacks
// above, registers a port and switches compression off when asked. Null when it fails.
void* connect (const std::string& name, const std::string& connectName = "97", bool compress = false);
} // namespace library_host
