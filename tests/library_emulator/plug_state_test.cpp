// The emulated mixer's plug state against the ports the library lists: whoever sees the mixer
// unplugged (a test that waits for it, say) finds its ports gone, and plugged, finds them there.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "QZUSBTools.h"
#include "deck/DeckEmulator.h"
#include "scripted_device.h"

namespace
{
std::size_t portsFound = 0;
void countPorts (const std::int32_t*, std::int32_t count) { portsFound = static_cast<std::size_t> (count); }

std::size_t mixerInputs()
{
    portsFound = 0;
    scanInDevice ("Miravel Deck II", &countPorts);
    return portsFound;
}

// Reads `plugged` as often as it can, so that it sees the change the moment it happens.
template <typename Plugged>
bool spinUntil (Plugged plugged)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (! plugged())
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    return true;
}
} // namespace

TEST (EmulatorPlugState, ReadsUnpluggedOnlyOnceItsPortsAreGoneAndPluggedOnceTheyAreThere)
{
    library_testing::VirtualPortsInUse virtualPorts;
    deck::DeckEmulator mixer;
    for (int round = 0; round < 50; ++round)
    {
        std::thread unplugging ([&] { mixer.unplug(); });
        EXPECT_TRUE (spinUntil ([&] { return ! mixer.isPlugged(); }));
        EXPECT_EQ (mixerInputs(), 0u) << "round " << round;
        unplugging.join();

        std::thread plugging ([&] { mixer.plug(); });
        EXPECT_TRUE (spinUntil ([&] { return mixer.isPlugged(); }));
        EXPECT_EQ (mixerInputs(), 1u) << "round " << round;
        plugging.join();
    }
}
