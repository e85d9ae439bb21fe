/*
 * Runs the application's device manager against emulated mixers and records what it fires, so that
 * a test can plug a deck, wait and compare. SetUp turns virtual ports on, subscribes the log and
 * then starts the scan. The waiting helpers pump the message loop, because events are delivered
 * there. TearDown unplugs the decks first, lets the scan drop the device, drains the remaining
 * events and then destroys the log.
 */
#include "device_link_fixture.h"

#include "message_loop.h"
#include "qz_virtual_midi.h"

namespace device_link_test
{
// The handlers capture this, so a log must stay at one address, which the fixture ensures by
// holding it in a unique_ptr.
EventLog::EventLog()
{
    auto& bus = GlobalEventBus::getInstance().event;
    subscriptions.push_back (bus.on<QZDeviceStateChangeEvent> ([this] (const auto& e) { states.push_back (e.status); }));
    subscriptions.push_back (bus.on<QZMessageNoticeEvent> ([this] (const auto& e) { notices.push_back (e); }));
    subscriptions.push_back (bus.on<QZMessageProcessEvent> ([this] (const auto& e) { progress.push_back (e); }));
}

void DeviceLinkTest::SetUp()
{
    qzvmUseVirtualPorts (1);
    events = std::make_unique<EventLog>();
    manager().startScanTimer (scanPeriod);
}

void DeviceLinkTest::TearDown()
{
    decks.clear();
    // A test may have set a period of an hour; without the short one the wait below would time out
    // with the device still held.
    manager().startScanTimer (scanPeriod);
    EXPECT_TRUE (testing_support::pumpUntil ([] { return manager().getCurrentDevice() == nullptr; }));
    flushEvents();
    events = nullptr;
    juce::Logger::setCurrentLogger (nullptr);
}

deck::DeckEmulator& DeviceLinkTest::plugDeck (const std::string& portName)
{
    deck::DeckEmulator::Options options;
    options.portName = portName;
    decks.push_back (std::make_unique<deck::DeckEmulator> (options));
    return *decks.back();
}

std::shared_ptr<QZDevice> DeviceLinkTest::waitForDevice()
{
    // The manager holds the device before its event is delivered, so both are awaited. Checking
    // the last state also makes this work after a replug, when an older connecting event is
    // already in the log.
    const auto connected = [this] {
        return manager().getCurrentDevice() != nullptr && ! events->states.empty()
            && events->states.back() == ConnectionStatus::connecting;
    };
    return testing_support::pumpUntil (connected) ? manager().getCurrentDevice() : nullptr;
}

bool DeviceLinkTest::waitForReceived (const deck::DeckEmulator& deck, size_t count)
{
    return testing_support::pumpUntil ([&] { return deck.receivedCount() >= count; });
}

void DeviceLinkTest::flushEvents()
{
    bool arrived = false;
    auto marker = GlobalEventBus::getInstance().event.on<QZJumpFirmwareEvent> ([&] (const auto&) { arrived = true; });
    GlobalEventBus::getInstance().event.fire (QZJumpFirmwareEvent { "marker" });
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return arrived; }));
}
} // namespace device_link_test
