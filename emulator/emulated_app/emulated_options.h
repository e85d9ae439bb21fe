// The command line of miravel-mix-emulated.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace emulated_app
{
struct EmulatedOptions
{
    std::string deviceLog;    // --device-log FILE: one line per message the mixer receives
    double metersHz = 0.0;    // --meters-hz N: meter notices N times a second (0: none)
    bool meterPeaks = false;  // --meter-peaks: the streamed levels touch 0 dB now and then
    std::string controlFifo;  // --control FIFO: a named pipe that takes commands (see EmulatedMixer)
    bool updaterMode = false; // --updater: the mixer starts in its firmware updater
    bool help = false;        // --help, -h: print usageText() and end
};

// The options, or none with `error` set for an unknown option, a missing value or a rate that is
// not a number from 0 to 1000. Arguments that are not options of ours are an error too. A later
// option overrides an earlier one of the same name; after --help the rest is not read.
std::optional<EmulatedOptions> parseEmulatedOptions (const std::vector<std::string>& arguments, std::string& error);

// What --help prints: the usage line, every option and every command of the control pipe.
const char* usageText();
} // namespace emulated_app
