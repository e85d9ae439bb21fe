/*
 * Reads the program's arguments in one pass from left to right into an EmulatedOptions, and holds
 * the text that describes them. Plain flags are found in a table of member pointers; the other
 * options take the argument that follows as their value. The first argument that does not fit ends
 * the pass with a message in `error`, which main prints ahead of usageText(). Neither function
 * keeps state between calls.
 */
#include "emulated_options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

namespace emulated_app
{
// `error` is written only on failure, so read it only when the result is empty; whatever was
// gathered before the failing argument is dropped.
std::optional<EmulatedOptions> parseEmulatedOptions (const std::vector<std::string>& arguments, std::string& error)
{
    // Pairs a spelling with the bool it sets, so a new flag needs a row here and a line in
    // usageText(). Two spellings may share one member.
    const std::pair<std::string_view, bool EmulatedOptions::*> switches[] { { "--updater", &EmulatedOptions::updaterMode },
                                                                           { "--meter-peaks", &EmulatedOptions::meterPeaks },
                                                                           { "--help", &EmulatedOptions::help },
                                                                           { "-h", &EmulatedOptions::help } };
    EmulatedOptions options;
    // Testing `help` here lets "--help --bogus" succeed, while "--bogus --help" still fails
    // because the unknown name is reached first.
    for (size_t i = 0; i < arguments.size() && ! options.help; ++i)
    {
        const auto& name = arguments[i];
        const auto* const switched = std::find_if (std::begin (switches), std::end (switches),
                                                   [&name] (const auto& entry) { return entry.first == name; });
        if (switched != std::end (switches))
        {
            options.*switched->second = true;
            continue;
        }
        // Checked before the value is looked for, so an unknown name in last place is reported as
        // unknown and not as lacking a value.
        if (name != "--device-log" && name != "--meters-hz" && name != "--control")
        {
            error = "unknown option: " + name;
            return std::nullopt;
        }
        // An empty argument counts as missing. Any other is taken as it stands, even one that
        // begins with dashes.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty())
        {
            error = "missing value for " + name;
            return std::nullopt;
        }
        // Moves past the value too, so that the loop does not read it as the next option name.
        const auto& value = arguments[++i];
        if (name == "--device-log")
            options.deviceLog = value;
        else if (name == "--control")
            options.controlFifo = value;
        else
        {
            char* end = nullptr;
            const double rate = std::strtod (value.c_str(), &end);
            // The two tests of `end` refuse text without a number and text after one, such as
            // "30hz". strtod also accepts "nan" and "inf"; NaN would pass both range comparisons,
            // so isfinite is needed for it.
            if (end == value.c_str() || *end != '\0' || ! std::isfinite (rate) || rate < 0.0 || rate > 1000.0)
            {
                error = "--meters-hz takes a number from 0 to 1000, not " + value;
                return std::nullopt;
            }
            options.metersHz = rate;
        }
    }
    return options;
}

// Returns a string literal, which stays valid for the whole run and is not to be freed. The text
// repeats facts kept elsewhere: the rate limits above and the -59 to -1 dB of wanderingLevels (-30
// plus or minus 29).
const char* usageText()
{
    return "usage: miravel-mix-emulated [--device-log FILE] [--meters-hz N] [--meter-peaks] [--control FIFO] [--updater]\n"
           "The program Miravel Mix with an emulated Deck II plugged in at start.\n"
           "\n"
           "Options:\n"
           "  --device-log FILE  write one line per message the mixer receives:\n"
           "                     <ms since start> <kind> 0x<command> <data as hex, or ->\n"
           "  --meters-hz N      send meter notices N times a second (0 to 1000; 0, the default: none);\n"
           "                     the levels wander between -59 and -1 dB\n"
           "  --meter-peaks      the streamed levels touch 0 dB at the top of each swing (the clip LEDs)\n"
           "  --control FIFO     take commands, one a line, from the named pipe FIFO (made when missing)\n"
           "  --updater          the mixer starts in its firmware updater\n"
           "  -h, --help         print this and end\n"
           "\n"
           "Commands of the control pipe:\n"
           "  unplug             the mixer's ports disappear (as when its cable is pulled)\n"
           "  plug               they come back, in the mode the mixer is in\n"
           "  silent on|off      the mixer stops (or starts again) answering\n"
           "  updater | normal   the mixer restarts into its firmware updater / its normal firmware,\n"
           "                     keeping its state (as after an update)\n"
           "  reset              the preset returns to its default image; nothing is sent\n"
           "  hw ADDRESS HEX     a change made at the mixer's own controls: applied as the write of\n"
           "                     ADDRESS would be, then its notice goes to the host\n"
           "                     (hw 0x01090010 01000000, hw 0x00020011 01)\n"
           "  notice ADDRESS HEX one notice of ADDRESS with exactly these data bytes (\"-\" for none),\n"
           "                     the state unchanged (notice 0xb0011 0000c07f)\n"
           "  meters DB0 ... DB9 one meter notice with these ten levels in dB (nan, inf, -inf too)\n"
           "  state              two device-log lines: \"<ms> state preset <hex>\", \"<ms> state global <hex>\"\n"
           "  layout             one device-log line per control the window shows with an ID:\n"
           "                     \"<ms> layout - <id> x y w h\" (physical pixels in the program's X window)\n"
           "A refused line is reported on standard error as \"miravel-mix-emulated: refused: <line>\".\n";
}
} // namespace emulated_app
