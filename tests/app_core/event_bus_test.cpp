/*
 * Checks the event bus: fire only queues an event, and handlers run later when the message loop
 * turns. The tests therefore fire first, pump the loop until the expected result shows, and then
 * compare what the handlers recorded. They cover delivery order, matching by type and time of
 * subscription, handlers that throw, and subscriptions or buses that end before delivery.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EventBus/global_event_bus.h"
#include "message_loop.h"

namespace
{
using testing_support::pumpFor;
using testing_support::pumpUntil;
using Bus = runtime::EventBus;

TEST (EventBus, DeliversAfterTheFiringCodeReturnsInFiringOrder)
{
    // Declared before the subscriptions, so it is destroyed after them at the end of the test.
    Bus bus;
    std::vector<std::string> seen;
    auto states = bus.on<QZDeviceStateChangeEvent> ([&] (const auto& e) { seen.push_back (toString (e.status)); });
    auto presets = bus.on<QZPresetMessageEvent> ([&] (const auto& e) { seen.push_back ("preset " + std::to_string (e.address)); });
    // A handler that fires two more events: both come after it returns, in order, in the same turn.
    auto notices = bus.on<QZMessageNoticeEvent> ([&] (const QZMessageNoticeEvent& e) {
        seen.push_back ("notice");
        bus.fire (QZPresetMessageEvent { 1111 });
        bus.fire (QZPresetMessageEvent { e.address });
        seen.push_back ("notice handled");
    });

    bus.fire (QZMessageNoticeEvent { 0x10, { 1, 2 } });
    bus.fire (QZDeviceStateChangeEvent { ConnectionStatus::connecting });
    bus.fire (QZDeviceStateChangeEvent { ConnectionStatus::notConnected });
    // Still empty, because no handler runs inside fire; the loop has not turned yet.
    EXPECT_TRUE (seen.empty());

    ASSERT_TRUE (pumpUntil ([&] { return seen.size() == 6; }));
    // The two presets were queued while the notice was handled, behind both state changes, so they
    // come last. The second one carries the notice's address, 0x10, which prints as 16.
    EXPECT_EQ (seen, (std::vector<std::string> { "notice", "notice handled", "ConnectionStatus.connecting",
                                                 "ConnectionStatus.notConnected", "preset 1111", "preset 16" }));
}

TEST (EventBus, OnlySubscribersAtTheFireOfExactlyThatType)
{
    Bus bus;
    int early = 0, late = 0, global = 0, preset = 0;
    auto first = bus.on<QZGlobalMessageEvent> ([&] (const auto&) { ++early; ++global; });
    // Fired between the two subscriptions, so only `first` belongs to this event's receivers.
    bus.fire (QZGlobalMessageEvent { 0x20011 });
    auto second = bus.on<QZGlobalMessageEvent> ([&] (const auto&) { ++late; });
    auto other = bus.on<QZPresetMessageEvent> ([&] (const auto&) { ++preset; });

    ASSERT_TRUE (pumpUntil ([&] { return early == 1; }));
    // Nothing signals that a handler was not called, so the loop gets 20 ms more in which a wrong
    // delivery could show up.
    pumpFor (std::chrono::milliseconds (20));
    EXPECT_EQ (late, 0);   // subscribed after the fire: nothing is replayed
    EXPECT_EQ (preset, 0); // same fields, other type

    bus.fire (QZGlobalMessageEvent { 0x30011 });
    ASSERT_TRUE (pumpUntil ([&] { return late == 1; }));
    // `first` heard both events, which makes 2, while `late` heard only the second.
    EXPECT_EQ (global, 2);
    EXPECT_EQ (preset, 0);
}

TEST (EventBus, AThrowingHandlerDoesNotStopTheOthers)
{
    Bus bus;
    std::vector<int> seen;
    auto a = bus.on<QZMessageProcessEvent> ([&] (const auto& e) { seen.push_back (e.done); });
    // Stands between the two recording handlers, so `c` is reached only if the bus carries on
    // after the exception.
    auto b = bus.on<QZMessageProcessEvent> ([] (const auto&) { throw std::runtime_error ("handler failed"); });
    auto c = bus.on<QZMessageProcessEvent> ([&] (const auto& e) { seen.push_back (e.total); });
    bus.fire (QZMessageProcessEvent { 1, 3, 9 });
    bus.fire (QZMessageProcessEvent { 0, 9, 9 });
    ASSERT_TRUE (pumpUntil ([&] { return seen.size() == 4; }));
    // The first event gives done 3 and then total 9, the second gives 9 and 9. The throw also
    // leaves the later event's delivery intact.
    EXPECT_EQ (seen, (std::vector<int> { 3, 9, 9, 9 }));
}

TEST (EventBus, ASubscriptionEndsWithItsOwner)
{
    Bus bus;
    int kept = 0, dropped = 0;
    // Its count tells when both events have gone through the bus, so the test can wait on it
    // before checking the others.
    auto keep = bus.on<QZJumpFirmwareEvent> ([&] (const auto&) { ++kept; });
    {
        auto gone = bus.on<QZJumpFirmwareEvent> ([&] (const auto&) { ++dropped; });
        bus.fire (QZJumpFirmwareEvent { "/tmp/a.bin" }); // fired while subscribed, delivered after it ended
    }
    auto reset = bus.on<QZJumpFirmwareEvent> ([&] (const auto&) { ++dropped; });
    // Ends the subscription by hand, where `gone` ended with its scope; neither may be called.
    reset.reset();
    EXPECT_FALSE (reset.connected());
    bus.fire (QZJumpFirmwareEvent { "/tmp/b.bin" });
    ASSERT_TRUE (pumpUntil ([&] { return kept == 2; }));
    EXPECT_EQ (dropped, 0);
}

TEST (EventBus, ABusDestroyedBeforeDeliveryDeliversNothing)
{
    int seen = 0;
    {
        Bus bus;
        auto s = bus.on<QZGlobalMessageEvent> ([&] (const auto&) { ++seen; });
        bus.fire (QZGlobalMessageEvent { 1 });
    }
    // Turns the loop after the bus has gone, so that a delivery still queued would run now. The
    // counter lives outside the scope and stays valid for it.
    pumpFor (std::chrono::milliseconds (20));
    EXPECT_EQ (seen, 0);
}

TEST (GlobalEventBus, OneInstanceCarriesTheEvents)
{
    // This instance is shared by the whole process, so the subscription below must end with the
    // test: its handler writes to a local vector.
    auto& bus = GlobalEventBus::getInstance();
    EXPECT_EQ (&bus, &GlobalEventBus::getInstance());
    std::vector<uint8_t> data;
    auto s = bus.event.on<QZMessageNoticeEvent> ([&] (const auto& e) { data = e.data; });
    bus.event.fire (QZMessageNoticeEvent { 0x11, { 1, 0, 1, 1, 0, 1, 0 } });
    ASSERT_TRUE (pumpUntil ([&] { return ! data.empty(); }));
    EXPECT_EQ (data, (std::vector<uint8_t> { 1, 0, 1, 1, 0, 1, 0 }));
    EXPECT_EQ (toString (ConnectionStatus::connectedFirmware), "ConnectionStatus.connectedFirmware");
}
} // namespace
