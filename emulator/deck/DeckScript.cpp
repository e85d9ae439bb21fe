/*
 * Reads one script line and runs the resulting command. parseScriptLine splits the line into
 * words, lets the first word decide how many must follow, and converts them strictly, so a bad
 * word rejects the whole line before anything touches the mixer. runScriptCommand then maps each
 * verb to a call on DeckEmulator. The two share nothing but the ScriptCommand, so a command may be
 * built by hand or run repeatedly.
 */
#include "deck/DeckScript.h"

#include <charconv>
#include <vector>

namespace deck
{
namespace
{
// The words are views into the line and stay valid only as long as its text does.
std::vector<std::string_view> wordsOf (std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size())
    {
        const auto begin = line.find_first_not_of (" \t", at);
        if (begin == std::string_view::npos)
            break;
        // The last word has no blank after it; the search then gives npos, which min turns into
        // the line's end.
        const auto end = std::min (line.find_first_of (" \t", begin), line.size());
        words.push_back (line.substr (begin, end - begin));
        at = end;
    }
    return words;
}

// The whole of `text` as a number (in the base or format given), or nullopt.
template <typename Number, typename Format>
std::optional<Number> wholeNumber (std::string_view text, Format format)
{
    Number value {};
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars (text.data(), end, value, format);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "12x" parses 12 but is refused. A value too large for the type sets the error.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> addressOf (std::string_view text)
{
    // A bare "0x" is too short for this branch and falls to the decimal one, which stops at the x
    // and refuses it.
    if (text.size() > 2 && (text.substr (0, 2) == "0x" || text.substr (0, 2) == "0X"))
        return wholeNumber<std::uint32_t> (text.substr (2), 16);
    return wholeNumber<std::uint32_t> (text, 10);
}

std::optional<Bytes> bytesOf (std::string_view text)
{
    // The dash means an empty list, a valid result distinct from nullopt, so a notice without data
    // can be written.
    if (text == "-")
        return Bytes {};
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes;
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        // Each pair must be hex in full: "0g" stops after one digit and fails, and a minus sign is
        // not accepted for an unsigned type.
        const auto byte = wholeNumber<std::uint8_t> (text.substr (i, 2), 16);
        if (! byte)
            return std::nullopt;
        bytes.push_back (*byte);
    }
    return bytes;
}

std::optional<ScriptVerb> bareVerb (std::string_view word)
{
    static constexpr std::pair<std::string_view, ScriptVerb> kBare[] {
        { "plug", ScriptVerb::plug },     { "unplug", ScriptVerb::unplug }, { "updater", ScriptVerb::updater },
        { "normal", ScriptVerb::normal }, { "reset", ScriptVerb::reset },   { "state", ScriptVerb::state },
        { "layout", ScriptVerb::layout },
    };
    for (const auto& [name, verb] : kBare)
        if (word == name)
            return verb;
    return std::nullopt;
}
} // namespace

std::optional<ScriptCommand> parseScriptLine (std::string_view line)
{
    const auto words = wordsOf (line);
    if (words.empty())
        return std::nullopt;
    ScriptCommand command;
    const auto verb = words[0];
    if (const auto bare = bareVerb (verb))
    {
        // These verbs take no argument, so "plug now" is refused and not run as plug.
        if (words.size() != 1)
            return std::nullopt;
        command.verb = *bare;
        return command;
    }
    if (verb == "silent")
    {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
            return std::nullopt;
        command.verb = words[1] == "on" ? ScriptVerb::silentOn : ScriptVerb::silentOff;
        return command;
    }
    if (verb == "hw" || verb == "notice")
    {
        if (words.size() != 3)
            return std::nullopt;
        const auto address = addressOf (words[1]);
        auto data = bytesOf (words[2]);
        if (! address || ! data)
            return std::nullopt;
        command.verb = verb == "hw" ? ScriptVerb::hw : ScriptVerb::notice;
        command.address = *address;
        command.data = std::move (*data);
        return command;
    }
    if (verb == "meters")
    {
        // The array fixes the count: the verb and ten levels make eleven words.
        if (words.size() != 1 + command.levels.size())
            return std::nullopt;
        for (std::size_t i = 0; i < command.levels.size(); ++i)
        {
            // The general format takes both "-12.5" and "1e1", as well as the words for infinity
            // and not-a-number.
            const auto level = wholeNumber<float> (words[1 + i], std::chars_format::general);
            if (! level)
                return std::nullopt;
            command.levels[i] = *level;
        }
        command.verb = ScriptVerb::meters;
        return command;
    }
    return std::nullopt;
}

bool runScriptCommand (DeckEmulator& mixer, const ScriptCommand& command)
{
    switch (command.verb)
    {
        case ScriptVerb::plug:
            mixer.plug();
            return true;
        case ScriptVerb::unplug:
            mixer.unplug();
            return true;
        case ScriptVerb::silentOn:
        case ScriptVerb::silentOff:
            mixer.setSilent (command.verb == ScriptVerb::silentOn);
            return true;
        case ScriptVerb::updater:
            // Only queues the restart: the call returns before the ports have gone and come back.
            mixer.restart (DeckMode::updater);
            return true;
        case ScriptVerb::normal:
            mixer.restart (DeckMode::normal);
            return true;
        case ScriptVerb::reset:
            mixer.resetPreset();
            return true;
        case ScriptVerb::hw:
            // The one verb whose result comes from the mixer; the other cases report true.
            return mixer.hardwareChange (command.address, command.data);
        case ScriptVerb::notice:
            mixer.sendMessage (command.address, command.data);
            return true;
        case ScriptVerb::meters:
            mixer.sendMeters (command.levels);
            return true;
        // Accepted without touching the mixer, so the caller has to act on these two itself.
        case ScriptVerb::state:
        case ScriptVerb::layout:
            return true;
    }
    return true;
}
} // namespace deck
