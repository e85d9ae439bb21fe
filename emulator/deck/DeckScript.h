// The emulated mixer's control script: one line, read into a command, and the commands that act
// on the mixer itself. miravel-mix-emulated reads these lines from its control pipe; tests may
// run them on a DeckEmulator of their own.
//
//   plug | unplug            its ports come back / disappear
//   silent on | silent off   it stops / starts again answering
//   updater | normal         it restarts into its firmware updater / its normal firmware, keeping
//                            its state
//   reset                    the preset back to its default image, nothing sent
//   hw ADDRESS HEX           a change made at its own controls (DeckDevice::hardwareChange)
//   notice ADDRESS HEX       one notice of ADDRESS with exactly these bytes, state unchanged
//   meters DB0 ... DB9       one meter notice with these ten levels (binary32)
//   state | layout           for the program that keeps the device log (see EmulatedMixer)
//
// Words are separated by blanks. ADDRESS: 0x and 1 to 8 hex digits, or a decimal number below
// 2^32. HEX: the data bytes, two hex digits each, or "-" for none. DB: a decimal number, "nan",
// "inf" or "-inf". Anything else is no command.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "deck/DeckEmulator.h"

namespace deck
{
enum class ScriptVerb
{
    plug,
    unplug,
    silentOn,
    silentOff,
    updater,
    normal,
    reset,
    hw,
    notice,
    meters,
    state,
    layout
};

struct ScriptCommand
{
    ScriptVerb verb = ScriptVerb::plug;
    std::uint32_t address = 0;    // hw, notice
    Bytes data;                   // hw, notice
    std::array<float, 10> levels {}; // meters
};

// The command of one line (without its line end), or nullopt for an unknown word, a bad number,
// odd or non-hex data or a wrong count of words.
std::optional<ScriptCommand> parseScriptLine (std::string_view line);

// Runs a command on `mixer`; state and layout do nothing here. False where the mixer refuses it
// (an hw whose write it would not apply). Any thread but a receive listener's (plug waits for
// the port layer).
bool runScriptCommand (DeckEmulator& mixer, const ScriptCommand& command);
} // namespace deck
