#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace qz
{
// Where the library's log file lives: the user's application-data folder on this platform
// ("C://Users//logfile.txt" is the Windows value of this setting).
juce::File logFileLocation();

// A text log on one file that stays open. Opening trims an existing file to its last
// `startTrimBytes` (from a line start) and writes a header with the welcome text and the start
// time, as the framework's file logger does. Lines are buffered and reach the file at least once a
// second (a flusher thread of its own), when the buffer fills, on flush() and when the log is
// destroyed. When the file passes `maxBytes` it is trimmed while running to its last `keepBytes`
// (again from a line start), so it never holds much more than `maxBytes`; every line is still
// written, in order. A file that cannot be opened drops the lines.
//
// Any thread: write and flush take the log's own lock, which callers take after any lock of their
// own and never hold it while they wait for something else.
class FileLog
{
public:
    struct Limits
    {
        juce::int64 startTrimBytes = 128 * 1024;
        juce::int64 maxBytes = 4 * 1024 * 1024;
        juce::int64 keepBytes = 1024 * 1024;
    };

    FileLog (const juce::File& file, const juce::String& welcomeText, Limits limits);
    ~FileLog();

    // Appends the line and a line end.
    void write (const juce::String& line);
    // Hands everything buffered to the file.
    void flush();
    // Flushes, and from now on hands every line to the file as it is written (the process is
    // ending: nothing is left for the flusher thread).
    void stopBuffering();

    const juce::File& getFile() const noexcept { return file; }

private:
    void open();
    void trimWhileRunning();
    void flushEverySecond();

    const juce::File file;
    const Limits limits;

    std::mutex lock;
    std::unique_ptr<juce::FileOutputStream> out;
    bool unflushed = false;
    bool buffering = true;

    std::condition_variable wake;
    bool ending = false;
    std::thread flusher;
};

// The library's one file log on logFileLocation() with the welcome text "brenvik log", created by
// its first line and kept for the rest of the process; when the process exits it stops buffering,
// so that the lines of its last second, and any written later by what shuts down, reach the file.
FileLog& getLogger();

// Writes one line to the file log. Logging never changes what the library does.
void writeLog (const juce::String& line);
} // namespace qz
