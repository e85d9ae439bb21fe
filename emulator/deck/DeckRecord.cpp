#include "deck/DeckRecord.h"

#include <algorithm>

namespace deck
{
namespace
{
std::string hex (ByteView bytes)
{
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
} // namespace

std::string formatDeviceLogLine (const ReceivedMessage& message, std::chrono::steady_clock::time_point start)
{
    using namespace std::chrono;
    const auto ms = std::max<long long> (0, duration_cast<milliseconds> (message.at - start).count());

    std::string line = std::to_string (ms) + ' ';
    if (message.framing == Framing::updater)
        line += "fw -";
    else
    {
        line += message.framing == Framing::direct ? std::string ("direct") : std::to_string (message.tag);
        const std::uint8_t command[] { static_cast<std::uint8_t> (message.command >> 24),
                                       static_cast<std::uint8_t> (message.command >> 16),
                                       static_cast<std::uint8_t> (message.command >> 8),
                                       static_cast<std::uint8_t> (message.command) };
        line += " 0x" + hex (command);
    }
    line += ' ';
    line += message.data.empty() ? std::string ("-") : hex (message.data);
    return line;
}
} // namespace deck
