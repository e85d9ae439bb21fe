// The emulated Deck II of miravel-mix-emulated: plugged in on the library's virtual ports when
// it is made, with an optional device log, a meter stream and a control pipe.
//
// Device log: one line per message the mixer receives, written and flushed at once, in the
// format of deck::formatDeviceLogLine, timed from the mixer's start.
// Meter stream: meter notices (0xb0011) at the given rate, the levels of wanderingLevels.
// Control pipe: a named pipe (made when missing) that takes one command a line, from one writer
// after another (a line that a writer leaves unfinished ends when it closes the pipe); the
// commands are those that usageText() lists, with ADDRESS, HEX and DB as deck::parseScriptLine
// reads them. A line that is no command, or an hw that the mixer would not apply, is refused with
// "miravel-mix-emulated: refused: <line>" on standard error; the next line is read as usual.
// `layout` writes its lines (see layout_dump.h) on the message thread.
//
// Threads: made and destroyed on the message thread, before the application scans and after it
// ended. The log is written on the library's writing thread, meters on a thread of their own,
// commands are read and run on another (layout on the message thread).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "deck/DeckEmulator.h"
#include "device_log_file.h"
#include "emulated_options.h"

namespace emulated_app
{
class EmulatedMixer
{
public:
    // Switches the library to virtual ports, then plugs the mixer in.
    explicit EmulatedMixer (const EmulatedOptions& options);
    ~EmulatedMixer();

    EmulatedMixer (const EmulatedMixer&) = delete;
    EmulatedMixer& operator= (const EmulatedMixer&) = delete;

    deck::DeckEmulator& deck() noexcept { return *mixer; }

    // One command of the control pipe; false for a refused one.
    bool command (const std::string& line);

private:
    void streamMeters (double hz, bool peaks);
    void readCommands (const std::string& fifo);
    void runLines (std::string& pending, bool writerClosed);
    void writeState();
    void writeLayout();

    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::shared_ptr<DeviceLogFile> log; // shared with a pending layout dump
    std::unique_ptr<deck::DeckEmulator> mixer;

    std::mutex stopLock;
    std::condition_variable stopWake;
    bool stopping = false;
    int stopPipe[2] { -1, -1 };
    std::thread meters, commands;
};
} // namespace emulated_app
