/*
 * Wraps a message in the colour sequence of its level and a reset, and returns the string.
 */
#include "utils/debug_log.h"

std::string debugLog (std::string_view message, DebugLogLevel level)
{
    // Red stands unless a case replaces it, so a value outside the enumerators still gets a
    // colour.
    const char* colour = "\x1b[31m";
    switch (level)
    {
        case DebugLogLevel::debug: colour = "\x1b[34m"; break;
        case DebugLogLevel::info: colour = "\x1b[32m"; break;
        case DebugLogLevel::warning: colour = "\x1b[33m"; break;
        case DebugLogLevel::error: colour = "\x1b[31m"; break;
    }
    return colour + std::string (message) + "\x1b[0m";
}

std::string debugErrorLog (std::string_view message)
{
    return debugLog (message, DebugLogLevel::error);
}
