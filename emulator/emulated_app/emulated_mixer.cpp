#include "emulated_mixer.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "deck/DeckScript.h"
#include "layout_dump.h"
#include "meter_wander.h"
#include "qz_virtual_midi.h"

namespace emulated_app
{
namespace
{
deck::DeckEmulator::Options deckOptions (const EmulatedOptions& options)
{
    deck::DeckEmulator::Options deckOptions;
    deckOptions.mode = options.updaterMode ? deck::DeckMode::updater : deck::DeckMode::normal;
    deckOptions.plugged = false; // after the log is set up, so that it sees every message
    return deckOptions;
}
} // namespace

EmulatedMixer::EmulatedMixer (const EmulatedOptions& options)
{
    qzvmUseVirtualPorts (1);
    mixer = std::make_unique<deck::DeckEmulator> (deckOptions (options));
    mixer->setKeepsRecord (false); // the program runs all day; its device log is the record
    if (! options.deviceLog.empty())
    {
        log = std::make_shared<DeviceLogFile> (options.deviceLog, start);
        mixer->setReceiveListener ([log = log] (const deck::ReceivedMessage& message) {
            log->write (deck::formatDeviceLogLine (message, log->start()));
        });
    }
    mixer->plug();

    if (options.metersHz > 0.0)
        meters = std::thread ([this, hz = options.metersHz, peaks = options.meterPeaks] { streamMeters (hz, peaks); });
    if (! options.controlFifo.empty() && ::pipe (stopPipe) == 0)
        commands = std::thread ([this, fifo = options.controlFifo] { readCommands (fifo); });
}

EmulatedMixer::~EmulatedMixer()
{
    {
        const std::scoped_lock guard (stopLock);
        stopping = true;
    }
    stopWake.notify_all();
    if (stopPipe[1] >= 0)
        (void) ::write (stopPipe[1], "x", 1);
    if (meters.joinable())
        meters.join();
    if (commands.joinable())
        commands.join();
    for (auto fd : stopPipe)
        if (fd >= 0)
            ::close (fd);

    mixer->setReceiveListener ({});
    mixer = nullptr; // unplugged
}

bool EmulatedMixer::command (const std::string& line)
{
    const auto parsed = deck::parseScriptLine (line);
    if (! parsed)
        return false;
    if (parsed->verb == deck::ScriptVerb::state)
        writeState();
    else if (parsed->verb == deck::ScriptVerb::layout)
        writeLayout();
    else
        return deck::runScriptCommand (*mixer, *parsed);
    return true;
}

void EmulatedMixer::writeState()
{
    if (log == nullptr)
        return;
    const auto state = mixer->state();
    const auto time = std::to_string (log->now());
    log->write (time + " state preset " + deck::deviceLogHex (state.preset));
    log->write (time + " state global " + deck::deviceLogHex (state.global));
}

void EmulatedMixer::writeLayout()
{
    // the window lives on the message thread; the log may be gone by the time it runs
    juce::MessageManager::callAsync ([weakLog = std::weak_ptr<DeviceLogFile> (log)] {
        if (const auto target = weakLog.lock())
            for (const auto& line : layoutLines (target->now()))
                target->write (line);
    });
}

void EmulatedMixer::streamMeters (double hz, bool peaks)
{
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double> (1.0 / hz));
    auto next = std::chrono::steady_clock::now();
    std::unique_lock guard (stopLock);
    while (! stopping)
    {
        next += period;
        if (stopWake.wait_until (guard, next, [this] { return stopping; }))
            break;
        guard.unlock();
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        mixer->sendMeters (wanderingLevels (seconds, peaks)); // nothing goes out while unplugged
        guard.lock();
    }
}

void EmulatedMixer::readCommands (const std::string& fifo)
{
    ::mkfifo (fifo.c_str(), 0600); // an existing pipe stays
    // Read only, so that the close of the last writer shows as the end of the file; then a new
    // reading end is opened before the old one is closed, so that a writer always finds a reader
    // and open never waits for one.
    const auto openEnd = [&fifo] { return ::open (fifo.c_str(), O_RDONLY | O_NONBLOCK); };
    int fd = openEnd();
    if (fd < 0)
    {
        std::fprintf (stderr, "miravel-mix-emulated: cannot open the control pipe %s\n", fifo.c_str());
        return;
    }
    std::string pending;
    for (;;)
    {
        pollfd watched[] { { fd, POLLIN, 0 }, { stopPipe[0], POLLIN, 0 } };
        if (::poll (watched, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        if ((watched[1].revents & POLLIN) != 0)
            break;
        char buffer[256];
        const auto got = ::read (fd, buffer, sizeof buffer);
        if (got > 0)
        {
            pending.append (buffer, static_cast<size_t> (got));
            runLines (pending, false);
        }
        else if (got == 0) // every writer has closed the pipe
        {
            runLines (pending, true);
            const int next = openEnd();
            ::close (fd);
            fd = next;
            if (fd < 0)
            {
                std::fprintf (stderr, "miravel-mix-emulated: cannot open the control pipe %s again\n", fifo.c_str());
                return;
            }
        }
    }
    ::close (fd);
}

void EmulatedMixer::runLines (std::string& pending, bool writerClosed)
{
    if (writerClosed && ! pending.empty())
        pending.push_back ('\n');
    for (auto end = pending.find ('\n'); end != std::string::npos; end = pending.find ('\n'))
    {
        auto line = pending.substr (0, end);
        pending.erase (0, end + 1);
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        if (! line.empty() && ! command (line))
            std::fprintf (stderr, "miravel-mix-emulated: refused: %s\n", line.c_str());
    }
    if (pending.size() > 4096)
        pending.clear(); // a line that never ends is dropped
}
} // namespace emulated_app
