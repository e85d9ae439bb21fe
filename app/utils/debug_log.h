#pragma once

#include <string>
#include <string_view>

// The levels of debugLog, by index from 0.
enum class DebugLogLevel
{
    debug,   // blue
    info,    // green
    warning, // yellow
    error    // red
};

// Formats a debug line: the message in the ANSI colour of its level, then the reset sequence.
// The line is only formatted: debug logging writes nothing anywhere in this application.
std::string debugLog (std::string_view message, DebugLogLevel level = DebugLogLevel::debug);

// debugLog at the level error.
std::string debugErrorLog (std::string_view message);
