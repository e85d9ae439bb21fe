/*
 * Bridges the mixer model to a virtual MIDI port: host bytes enter through a static callback, and
 * replies leave through the sender given to the base class. The atomic id links the two, with 0
 * meaning unplugged. Restarts are only queued by the caller; one worker thread unplugs, waits,
 * changes mode and plugs in again.
 */
#include "deck/DeckEmulator.h"

#include "qz_virtual_midi.h"

namespace deck
{
DeckEmulator::DeckEmulator() : DeckEmulator (Options {}) {}

DeckEmulator::DeckEmulator (Options chosen)
    : DeckDevice ([this] (ByteView message) {
          // Loaded once, so the check and the send use the same port even if an unplug comes
          // between them.
          const auto port = id.load();
          return port > 0
                 && qzvmSendToHost (port, message.data(), static_cast<std::int32_t> (message.size())) == 0;
      }),
      options (std::move (chosen))
{
    setMode (options.mode);
    restarter = std::thread ([this] { runRestarts(); });
    if (options.plugged)
        plug();
}

DeckEmulator::~DeckEmulator()
{
    {
        const std::scoped_lock guard (restartLock);
        stopping = true;
    }
    restartWake.notify_all();
    restarter.join();
    // Only after the join: the worker may still be finishing a plug(), and this removes the port
    // it added.
    unplug();
}

void DeckEmulator::plug()
{
    const std::scoped_lock guard (portLock);
    if (id.load() > 0)
        return;
    const auto added = qzvmAddDevice (options.portName.c_str(), &DeckEmulator::fromHost, this);
    // A failed add is stored as 0, so a later plug() tries again.
    id.store (added > 0 ? added : 0);
}

void DeckEmulator::unplug()
{
    const std::scoped_lock guard (portLock);
    // The ports go before the id: whoever reads isPlugged() false no longer finds them listed.
    if (const auto port = id.load(); port > 0)
    {
        qzvmRemoveDevice (port);
        id.store (0);
    }
}

bool DeckEmulator::isPlugged() const
{
    return id.load() > 0;
}

std::int32_t DeckEmulator::portId() const
{
    return id.load();
}

void DeckEmulator::restart (DeckMode next)
{
    {
        const std::scoped_lock guard (restartLock);
        pendingRestart = next;
    }
    restartWake.notify_all();
}

void DeckEmulator::setOpenFailure (bool inputFails, bool outputFails)
{
    if (const auto port = id.load(); port > 0)
        qzvmSetOpenFailure (port, inputFails ? 1 : 0, outputFails ? 1 : 0);
}

void DeckEmulator::restartInto (DeckMode next)
{
    restart (next); // not here: the port layer is busy writing to us
}

void DeckEmulator::fromHost (void* context, const std::uint8_t* bytes, std::int32_t length)
{
    // The length must be positive before the cast, which would turn -1 into a huge size.
    if (context == nullptr || bytes == nullptr || length <= 0)
        return;
    static_cast<DeckEmulator*> (context)->receiveFromHost (ByteView (bytes, static_cast<std::size_t> (length)));
}

void DeckEmulator::runRestarts()
{
    std::unique_lock guard (restartLock);
    const auto woken = [this] { return stopping || pendingRestart.has_value(); };
    for (;;)
    {
        restartWake.wait (guard, woken);
        if (stopping)
            return;
        auto next = *pendingRestart;
        pendingRestart.reset();

        // Released because unplug() waits for the port layer, whose callback may itself be in
        // restart() wanting this lock.
        guard.unlock();
        unplug();
        guard.lock();
        // With a 300 ms delay, a restart arriving 200 ms into the wait begins a fresh 300 ms, so
        // the ports return after about 500 ms, in the newer mode.
        if (restartWake.wait_for (guard, options.restartDelay, woken))
            continue; // stopping, or a newer restart that starts the wait again

        guard.unlock();
        setMode (next);
        plug();
        guard.lock();
    }
}
} // namespace deck
