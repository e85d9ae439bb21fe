// One message as the emulated mixer received it from the host, and its line in a device log.
#pragma once

#include <chrono>
#include <string>

#include "deck/DeckFrames.h"

namespace deck
{
enum class Framing
{
    chunked, // reassembled from chunk frames
    direct,  // one direct frame
    updater  // a message of the firmware updater's dialect (F0 7E 48 ...)
};

struct ReceivedMessage
{
    std::chrono::steady_clock::time_point at;
    Framing framing = Framing::chunked;
    std::uint8_t tag = 0;       // the message kind: 17 request, 18 write (0 for the updater dialect)
    std::uint32_t command = 0;  // the parameter address (0 for the updater dialect)
    Bytes data;                 // decoded and, on a compressing link, decompressed; all the bytes
                                // of an updater-dialect message
};

// "<ms since start> <kind> 0x<command, 8 lower-case hex digits> <data in lower-case hex, or ->",
// without a line end; kind is the tag in decimal, "direct" for a direct frame, or "fw" for an
// updater-dialect message, whose command field is "-". Example: "5321 18 0x000b0010 0000a0c1".
std::string formatDeviceLogLine (const ReceivedMessage& message, std::chrono::steady_clock::time_point start);

// The parts of a device-log line: its time (whole milliseconds from `start`, 0 before it) and
// bytes as lower-case hex ("-" for none).
long long deviceLogTime (std::chrono::steady_clock::time_point at, std::chrono::steady_clock::time_point start);
std::string deviceLogHex (ByteView bytes);
} // namespace deck
