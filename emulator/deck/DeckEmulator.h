// DeckEmulator: the emulated Deck II mixer plugged into the device library's virtual MIDI ports.
// It is a DeckDevice (see DeckDevice.h for what the mixer answers, its state, its knobs and its
// record) with a port pair named "Miravel Deck II" that it plugs in, unplugs and replugs.
//
//   qzvmUseVirtualPorts (1);            // the library lists and opens only virtual ports
//   deck::DeckEmulator deck;            // plugged in at once, normal mode
//   ... connectDevice (...) on the ports the scan finds ...
//   deck.sendMeters ({ -12.f, ... });   // a meter notice of its own accord
//   deck.received();                    // every message the library wrote to it
//   deck.unplug(); deck.plug();         // the ports disappear and come back
//
// A write to 0x30013 makes it restart into its firmware updater: the ports disappear at once and
// come back (new port identifiers, same name) after `restartDelay`, in updater mode.
//
// Threads: any member from any thread, except that plug, unplug and the destructor must not be
// called from a receive listener (they wait for the port layer).
#pragma once

#include <atomic>
#include <condition_variable>
#include <optional>
#include <string>
#include <thread>

#include "deck/DeckDevice.h"

namespace deck
{
class DeckEmulator : public DeckDevice
{
public:
    struct Options
    {
        std::string portName = "Miravel Deck II";
        DeckMode mode = DeckMode::normal;
        bool plugged = true; // plug in at construction
        std::chrono::milliseconds restartDelay { 300 };
    };

    DeckEmulator();
    explicit DeckEmulator (Options options);
    ~DeckEmulator() override; // unplugs

    void plug();   // adds the port pair; nothing when plugged already
    void unplug(); // both ports disappear
    bool isPlugged() const;
    std::int32_t portId() const; // the virtual device id while plugged, else 0

    // Unplugs now and plugs in again after `restartDelay`, in `next` mode (from its own thread).
    void restart (DeckMode next);

    // Makes the next open of its input or output port fail (qzvmSetOpenFailure).
    void setOpenFailure (bool inputFails, bool outputFails);

protected:
    void restartInto (DeckMode next) override;

private:
    static void fromHost (void* context, const std::uint8_t* bytes, std::int32_t length);
    void runRestarts();

    const Options options;
    std::mutex portLock; // plug and unplug
    std::atomic<std::int32_t> id { 0 };

    std::mutex restartLock;
    std::condition_variable restartWake;
    std::optional<DeckMode> pendingRestart;
    bool stopping = false;
    std::thread restarter;
};
} // namespace deck
