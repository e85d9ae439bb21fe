#include "file_log.h"

#include <cstdlib>
#include <utility>

namespace qz
{
namespace
{
constexpr const char* welcomeText = "brenvik log";
constexpr int streamBufferBytes = 16 * 1024;
constexpr auto flushInterval = std::chrono::seconds (1);

// The per-user data folder: $XDG_DATA_HOME when it names an absolute folder, else ~/.local/share.
juce::File userDataFolder()
{
    // A relative XDG_DATA_HOME is ignored and the home folder is used instead.
    if (const char* xdg = std::getenv ("XDG_DATA_HOME"); xdg != nullptr && juce::File::isAbsolutePath (xdg))
        return juce::File (juce::String::fromUTF8 (xdg));
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}
} // namespace

juce::File logFileLocation()
{
   #if JUCE_WINDOWS
    return juce::File ("C://Users//logfile.txt");
   #else
    return userDataFolder().getChildFile ("Miravel Mix").getChildFile ("logfile.txt");
   #endif
}

FileLog::FileLog (const juce::File& logFile, const juce::String& welcome, Limits logLimits)
    : file (logFile), limits (logLimits)
{
    juce::FileLogger::trimFileSize (file, limits.startTrimBytes);
    open();

    juce::String header;
    header << juce::newLine
           << "**********************************************************" << juce::newLine
           << welcome << juce::newLine
           << "Log started: " << juce::Time::getCurrentTime().toString (true, true) << juce::newLine;
    write (header);

    flusher = std::thread ([this] { flushWhatWaits(); });
}

FileLog::~FileLog() { close(); }

void FileLog::close()
{
    endFlusher();
    const std::lock_guard guard (lock);
    out.reset(); // flushes and closes
    unflushed = false;
    closed = true;
}

void FileLog::endFlusher()
{
    {
        const std::lock_guard guard (lock);
        ending = true;
    }
    wake.notify_one();
    if (flusher.joinable())
        flusher.join();
}

void FileLog::open()
{
    if (! file.exists())
        file.create(); // makes the parent folders too
    // The stream continues at the end of an existing file, so reopening after a trim keeps the
    // lines that were left.
    out = std::make_unique<juce::FileOutputStream> (file, streamBufferBytes);
    if (! out->openedOk())
        out.reset();
}

void FileLog::write (const juce::String& line)
{
    const std::lock_guard guard (lock);
    if (closed)
        open();
    if (out == nullptr)
        return;

    *out << line << juce::newLine;
    if (out->getPosition() > limits.maxBytes)
        trimWhileRunning();
    if (closed)
        out.reset(); // the line reaches the file now
    else if (! std::exchange (unflushed, true))
        wake.notify_one();
}

// Lock held.
void FileLog::trimWhileRunning()
{
    // The caller's lock is not recursive, so this path must not call write or flush.
    out.reset(); // flushes and closes
    unflushed = false;
    juce::FileLogger::trimFileSize (file, limits.keepBytes);
    open();
}

void FileLog::flush()
{
    const std::lock_guard guard (lock);
    if (out != nullptr && unflushed)
        out->flush();
    unflushed = false;
}

// The flusher thread: sleeps until a line waits in the buffer, lets the lines of the next second
// join it, then hands them all to the file.
void FileLog::flushWhatWaits()
{
    std::unique_lock guard (lock);
    while (! ending)
    {
        wake.wait (guard, [this] { return ending || unflushed; });
        wake.wait_for (guard, flushInterval, [this] { return ending; });
        if (out != nullptr && unflushed)
            out->flush();
        unflushed = false;
    }
}

FileLog& getLogger()
{
    // Never destroyed: lines written while the process shuts down still have a log to go to.
    static FileLog* const log = [] {
        auto* made = new FileLog (logFileLocation(), welcomeText, {});
        std::atexit ([] { getLogger().close(); });
        return made;
    }();
    return *log;
}

void writeLog (const juce::String& line)
{
    getLogger().write (line);
}
} // namespace qz
