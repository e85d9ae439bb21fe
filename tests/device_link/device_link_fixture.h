#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "console_capture.h"
#include "EventBus/global_event_bus.h"
#include "UsbTool/QZDeviceManager.h"
#include "deck/DeckEmulator.h"

namespace device_link_test
{
using testing_support::ConsoleCapture;

// Everything the device link fires, in order (message thread).
struct EventLog
{
    EventLog();

    std::vector<ConnectionStatus> states;
    std::vector<QZMessageNoticeEvent> notices;
    std::vector<QZMessageProcessEvent> progress;

private:
    std::vector<runtime::EventBus::Subscription> subscriptions;
};

// The application's device manager scanning virtual ports only, with the console and the events
// recorded. Emulated mixers plugged in through `plugDeck` are unplugged at the end and the test
// waits until the manager has dropped its device, so every test starts from no device.
class DeviceLinkTest : public ::testing::Test
{
protected:
    static constexpr std::chrono::milliseconds scanPeriod { 100 };

    void SetUp() override;
    void TearDown() override;

    static QZDeviceManager& manager() { return QZDeviceManager::getInstance(); }
    deck::DeckEmulator& plugDeck (const std::string& portName = "Miravel Deck II");
    // Waits for the manager to hold a device and for its `connecting` event.
    std::shared_ptr<QZDevice> waitForDevice();
    // Pumps until the emulator has received `count` messages in all.
    static bool waitForReceived (const deck::DeckEmulator& deck, size_t count);
    // Fires a marker event and pumps until it arrives: every event fired before is delivered.
    static void flushEvents();

    ConsoleCapture console;
    std::unique_ptr<EventLog> events;
    std::vector<std::unique_ptr<deck::DeckEmulator>> decks;
};
} // namespace device_link_test
