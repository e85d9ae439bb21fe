#pragma once

#include <juce_core/juce_core.h>

namespace qz
{
// Where the library's log file lives: the user's application-data folder on this platform
// ("C://Users//logfile.txt" is the Windows value of this setting).
juce::File logFileLocation();

// The library's one file log, created by its first line and kept for the rest of the process.
// The framework's logger trims an existing file to its last 128 KB and writes a header with the
// welcome text. Any thread; the logger has its own lock.
juce::FileLogger& getLogger();

// Writes one line to the file log. Logging never changes what the library does.
void writeLog (const juce::String& line);
} // namespace qz
