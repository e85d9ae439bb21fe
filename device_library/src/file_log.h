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

// A text log on one file that stays open until close(). Opening trims an existing file to its last
// `startTrimBytes` (from a line start) and writes a header with the welcome text and the start
// time, as the framework's file logger does. Lines are buffered and reach the file within about a
// second (a flusher thread of its own, which sleeps while nothing waits), when the buffer fills, on
// flush(), at close() and when the log is destroyed. After close() every line opens the file
// again, is appended and the file is closed again, so no line is lost. When the file passes
// `maxBytes` it is trimmed while running to its last `keepBytes` (again from a line start), so it
// never holds much more than `maxBytes`; every line is still written, in order. A file that cannot
// be opened drops the lines.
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
    // Hands everything buffered to the file, ends the flusher thread and closes the file; from now
    // on each line opens the file again, is appended, and the file is closed again (the process is
    // ending: whatever still writes a line finds it in the file at once).
    void close();

    const juce::File& getFile() const noexcept { return file; }

private:
    void open();
    void trimWhileRunning();
    void flushWhatWaits();
    void endFlusher();

    const juce::File file;
    const Limits limits;

    std::mutex lock;
    std::unique_ptr<juce::FileOutputStream> out;
    bool unflushed = false;
    bool closed = false;

    std::condition_variable wake;
    bool ending = false;
    std::thread flusher;
};

// The library's one file log on logFileLocation() with the welcome text "brenvik log", created by
// its first line and kept for the rest of the process; when the process exits it is closed (after
// every writer of the running program), so that the lines of its last second reach the file and
// no stream is left open, and any line written later by what shuts down is appended on its own.
FileLog& getLogger();

// Writes one line to the file log. Logging never changes what the library does.
void writeLog (const juce::String& line);
} // namespace qz
