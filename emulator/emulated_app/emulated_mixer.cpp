#include "emulated_mixer.h"

#include <cmath>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Ten levels in dB that wander over the meters' range, each at its own pace.
std::array<float, 10> meterLevels (double seconds)
{
    std::array<float, 10> levels {};
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const double phase = seconds * (0.35 + 0.07 * static_cast<double> (i)) + static_cast<double> (i);
        levels[i] = static_cast<float> (-30.0 + 29.0 * std::sin (phase));
    }
    return levels;
}
} // namespace

EmulatedMixer::EmulatedMixer (const EmulatedOptions& options)
{
    qzvmUseVirtualPorts (1);
    mixer = std::make_unique<deck::DeckEmulator> (deckOptions (options));
    if (! options.deviceLog.empty())
    {
        log = std::fopen (options.deviceLog.c_str(), "w");
        if (log == nullptr)
            std::fprintf (stderr, "miravel-mix-emulated: cannot write the device log %s\n", options.deviceLog.c_str());
    }
    if (log != nullptr)
        mixer->setReceiveListener ([this] (const deck::ReceivedMessage& message) {
            const auto line = deck::formatDeviceLogLine (message, start);
            const std::scoped_lock guard (logLock);
            std::fprintf (log, "%s\n", line.c_str());
            std::fflush (log);
        });
    mixer->plug();

    if (options.metersHz > 0.0)
        meters = std::thread ([this, hz = options.metersHz] { streamMeters (hz); });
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
    const std::scoped_lock guard (logLock);
    if (log != nullptr)
        std::fclose (log);
}

bool EmulatedMixer::command (const std::string& line)
{
    if (line == "unplug")
        mixer->unplug();
    else if (line == "plug")
        mixer->plug();
    else if (line == "silent on" || line == "silent off")
        mixer->setSilent (line == "silent on");
    else if (line == "updater")
        mixer->restart (deck::DeckMode::updater);
    else
        return false;
    return true;
}

void EmulatedMixer::streamMeters (double hz)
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
        mixer->sendMeters (meterLevels (seconds)); // nothing goes out while unplugged
        guard.lock();
    }
}

void EmulatedMixer::readCommands (const std::string& fifo)
{
    ::mkfifo (fifo.c_str(), 0600); // an existing pipe stays
    // Read and write: the pipe stays open between writers and open never waits for one.
    const int fd = ::open (fifo.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0)
    {
        std::fprintf (stderr, "miravel-mix-emulated: cannot open the control pipe %s\n", fifo.c_str());
        return;
    }
    std::string pending;
    for (;;)
    {
        pollfd watched[] { { fd, POLLIN, 0 }, { stopPipe[0], POLLIN, 0 } };
        if (::poll (watched, 2, -1) < 0 || (watched[1].revents & POLLIN) != 0)
            break;
        char buffer[256];
        const auto got = ::read (fd, buffer, sizeof buffer);
        if (got <= 0)
            continue;
        pending.append (buffer, static_cast<size_t> (got));
        for (auto end = pending.find ('\n'); end != std::string::npos; end = pending.find ('\n'))
        {
            auto line = pending.substr (0, end);
            pending.erase (0, end + 1);
            if (! line.empty() && line.back() == '\r')
                line.pop_back();
            if (! line.empty() && ! command (line))
                std::fprintf (stderr, "miravel-mix-emulated: unknown command %s\n", line.c_str());
        }
        if (pending.size() > 4096)
            pending.clear(); // a line that never ends is dropped
    }
    ::close (fd);
}
} // namespace emulated_app
