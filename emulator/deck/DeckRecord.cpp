/*
 * Turns a received message into one line of text: time, kind, command and data, separated by
 * single blanks.
 */
#include "deck/DeckRecord.h"

#include <algorithm>

namespace deck
{
long long deviceLogTime (std::chrono::steady_clock::time_point at, std::chrono::steady_clock::time_point start)
{
    using namespace std::chrono;
    // Clamped, so a message stamped before the start shows 0 and not a negative time.
    return std::max<long long> (0, duration_cast<milliseconds> (at - start).count());
}

std::string deviceLogHex (ByteView bytes)
{
    // The dash keeps the field present, so a line without data still splits into the same number
    // of words.
    if (bytes.empty())
        return "-";
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve (bytes.size() * 2);
    for (auto b : bytes)
    {
        text.push_back (kDigits[b >> 4]);
        text.push_back (kDigits[b & 0x0F]);
    }
    return text;
}

std::string formatDeviceLogLine (const ReceivedMessage& message, std::chrono::steady_clock::time_point start)
{
    std::string line = std::to_string (deviceLogTime (message.at, start)) + ' ';
    if (message.framing == Framing::updater)
        line += "fw -";
    else
    {
        // A direct frame is logged by its framing alone; its tag does not appear.
        line += message.framing == Framing::direct ? std::string ("direct") : std::to_string (message.tag);
        // High byte first, so the hex reads like the number itself: 0xb0010 gives 000b0010.
        const std::uint8_t command[] { static_cast<std::uint8_t> (message.command >> 24),
                                       static_cast<std::uint8_t> (message.command >> 16),
                                       static_cast<std::uint8_t> (message.command >> 8),
                                       static_cast<std::uint8_t> (message.command) };
        line += " 0x" + deviceLogHex (command);
    }
    line += ' ' + deviceLogHex (message.data);
    return line;
}
} // namespace deck
