// Finding the mixer, connecting to it, losing it and finding it again.
#include "device_link_fixture.h"

#include "message_loop.h"

using namespace device_link_test;
using testing_support::pumpUntil;

// The ports are listed in the order they were plugged, 0 to 4. A different numeral (0) and a
// different case (1) do not match, while the suffix of port 4 does, so the scan reports 2 and 4
// and connects to 4.
TEST_F (DeviceLinkTest, ScanSkipsOtherPortsAndTakesTheLastMatchingPair)
{
    plugDeck ("Miravel Deck I");
    plugDeck ("miravel deck ii");
    // The references stay valid while more decks are plugged, because the fixture's vector holds
    // pointers and growing it does not move the decks.
    auto& first = plugDeck ("Miravel Deck II");
    plugDeck ("Other Synth");
    auto& last = plugDeck ("Miravel Deck II MIDI 1");

    const auto device = waitForDevice();
    ASSERT_NE (device, nullptr);
    const auto lines = console.lines();
    for (const auto* line : { "scanInDevice---2", "scanInDevice---4", "scanOutDevice---2", "scanOutDevice---4" })
        EXPECT_TRUE (lines.contains (line)) << line;
    EXPECT_FALSE (lines.contains ("scanInDevice---0"));

    last.setCompression (false);
    device->setDeviceCompress();
    device->requestMessage (0x10013);
    ASSERT_TRUE (waitForReceived (last, 1));
    // The request reached the last deck, and nothing reached the other match, so one pair was
    // opened and the single connecting event below belongs to it.
    EXPECT_EQ (first.receivedCount(), 0u);
    EXPECT_EQ (events->states, std::vector { ConnectionStatus::connecting });
}

TEST_F (DeviceLinkTest, ConnectingIsFiredAfterTheConnectReturns)
{
    manager().startScanTimer (std::chrono::hours (1)); // no tick of its own during the test
    plugDeck();

    manager().scanDeviceWithName();
    const auto device = manager().getCurrentDevice();
    ASSERT_NE (device, nullptr);
    EXPECT_NE (device->getHandle(), nullptr);
    // The message loop has not run since the scan, so the event can only be waiting in the queue.
    // Pumping before this line would hide the order being tested.
    EXPECT_TRUE (events->states.empty());

    ASSERT_TRUE (pumpUntil ([this] { return ! events->states.empty(); }));
    EXPECT_EQ (events->states, std::vector { ConnectionStatus::connecting });

    // A second connect while a device is held gives none and changes nothing.
    EXPECT_EQ (manager().connectDevice (0, 0), nullptr);
    EXPECT_EQ (manager().getCurrentDevice(), device);
    // Draining the queue first means that a second connecting event, had one been fired, would be
    // counted below.
    flushEvents();
    EXPECT_EQ (events->states.size(), 1u);
}

TEST_F (DeviceLinkTest, NoMatchingPortMeansNoConnect)
{
    plugDeck ("Other Synth");
    // Three periods give the scan several chances to connect wrongly before the absence of a
    // device is checked.
    testing_support::pumpFor (3 * scanPeriod);
    EXPECT_EQ (manager().getCurrentDevice(), nullptr);
    EXPECT_TRUE (events->states.empty());
    EXPECT_EQ (console.count ("scanInDevice---0"), 0);
}

TEST_F (DeviceLinkTest, APortThatFailsToOpenIsDroppedSilentlyAndRetried)
{
    manager().startScanTimer (std::chrono::hours (1));
    auto& deck = plugDeck();
    // One of the two failure flags is enough: the connect has to fail as a whole, with no device
    // held and no event fired.
    deck.setOpenFailure (false, true);

    manager().scanDeviceWithName();
    EXPECT_EQ (manager().getCurrentDevice(), nullptr);
    flushEvents();
    EXPECT_TRUE (events->states.empty());

    deck.setOpenFailure (false, false);
    // Nothing is replugged here. The same port is picked up by a later tick, which shows that the
    // failed attempt did not mark it as used.
    manager().startScanTimer (scanPeriod);
    ASSERT_NE (waitForDevice(), nullptr);
    EXPECT_EQ (events->states, std::vector { ConnectionStatus::connecting });
}

TEST_F (DeviceLinkTest, UnplugDropsTheDeviceWithinTwoPeriodsAndAReplugConnectsAgain)
{
    constexpr std::chrono::milliseconds realPeriod { 1000 };
    manager().startScanTimer (realPeriod);
    auto& deck = plugDeck();
    // The test's own shared pointer keeps the device alive after the manager drops it, so its
    // handle and port can still be looked at.
    const auto device = waitForDevice();
    ASSERT_NE (device, nullptr);
    // The port number is taken while the port is open, for the post to the closed port further
    // down.
    const auto port = device->getPort().nativePort();

    deck.unplug();
    // The limit is 2000 ms: up to one period until the next tick notices the missing port, and the
    // rest for the event to arrive.
    ASSERT_TRUE (pumpUntil ([this] { return events->states.size() == 2; }, 2 * realPeriod));
    EXPECT_EQ (events->states.back(), ConnectionStatus::notConnected);
    EXPECT_EQ (console.count ("QZDevice disposed"), 1);
    EXPECT_EQ (manager().getCurrentDevice(), nullptr);
    EXPECT_EQ (device->getHandle(), nullptr);
    EXPECT_TRUE (device->getPort().isClosed());
    EXPECT_EQ (manager().connectDevice (0, 0), nullptr) << "no ports are listed";

    // The old device's port takes nothing any more.
    QZNativeObject kind { QZNativeInt32, {} };
    kind.value.as_int32 = 1;
    QZNativeObject* elements[] { &kind };
    QZNativeObject list { QZNativeArray, {} };
    list.value.as_array = { 1, elements };
    // On an open port even a malformed list is accepted, so the false here comes from the port
    // being closed and not from the short list.
    EXPECT_FALSE (runtime::nativePost (port, &list));

    deck.plug();
    const auto again = waitForDevice();
    ASSERT_NE (again, nullptr);
    // The old device is still held here, so its address cannot have been reused and different
    // pointers do mean a new object.
    EXPECT_NE (again, device);
    EXPECT_EQ (events->states, (std::vector { ConnectionStatus::connecting, ConnectionStatus::notConnected,
                                              ConnectionStatus::connecting }));
}

TEST_F (DeviceLinkTest, DroppingADeviceThatIsNotHeldStillFiresNotConnected)
{
    plugDeck();
    const auto held = waitForDevice();
    ASSERT_NE (held, nullptr);

    // Neither the foreign device nor null is the one held, yet each call fires notConnected, which
    // explains the two at the end of the expected states. The held device stays and nothing is
    // disposed.
    manager().disConnectDevice (std::make_shared<QZDevice>());
    manager().disConnectDevice (nullptr);
    EXPECT_FALSE (manager().checkDeviceConnecting (std::make_shared<QZDevice>()));
    flushEvents();
    EXPECT_EQ (events->states, (std::vector { ConnectionStatus::connecting, ConnectionStatus::notConnected,
                                              ConnectionStatus::notConnected }));
    EXPECT_EQ (manager().getCurrentDevice(), held);
    EXPECT_EQ (console.count ("QZDevice disposed"), 0);
}
