// The emulated Deck II of miravel-mix-emulated: plugged in on the library's virtual ports when
// it is made, with an optional device log, a meter stream and a control pipe.
//
// Device log: one line per message the mixer receives, written and flushed at once, in the
// format of deck::formatDeviceLogLine, timed from the mixer's start.
// Meter stream: meter notices (0xb0011) at the given rate, levels moving slowly over -60..0 dB.
// Control pipe: a named pipe (made when missing) that takes one command a line:
//   unplug          the mixer's ports disappear (as when its cable is pulled)
//   plug            they come back, in the mode the mixer is in
//   silent on|off   the mixer stops (or starts again) answering
//   updater         the mixer restarts into its firmware updater
//
// Threads: made and destroyed on the message thread, before the application scans and after it
// ended. The log is written on the library's writing thread, meters on a thread of their own,
// commands are read on another.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "deck/DeckEmulator.h"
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

    // One command of the control pipe; false for an unknown one.
    bool command (const std::string& line);

private:
    void streamMeters (double hz);
    void readCommands (const std::string& fifo);

    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::mutex logLock;
    std::FILE* log = nullptr;
    std::unique_ptr<deck::DeckEmulator> mixer;

    std::mutex stopLock;
    std::condition_variable stopWake;
    bool stopping = false;
    int stopPipe[2] { -1, -1 };
    std::thread meters, commands;
};
} // namespace emulated_app
