// The connection handshake on a stepped clock: the real models send through a connected device to
// a silent emulated mixer, and time moves only when a test steps it, so every probe and request
// is checked at its exact millisecond. The sent addresses are read from the device's console line,
// written when each message is handed to the library.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "UsbTool/QZDeviceManager.h"
#include "UsbTool/QZMIDIMessage.h"
#include "console_capture.h"
#include "deck/DeckEmulator.h"
#include "message_loop.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "pages/connect/connection_handshake.h"
#include "pages/connect/connection_status_controller.h"
#include "qz_virtual_midi.h"
#include "runtime/controller_container.h"
#include "stepped_clock.h"

namespace connect_page_test
{
namespace
{
using namespace std::chrono_literals;
using testing_support::pumpUntil;

constexpr uint32_t softProbe = QZAddress::softStateProbe, firmwareProbe = QZAddress::firmwareModeProbe;
constexpr uint32_t presetBlock = QZAddress::presetBlock, globalBlock = QZAddress::globalBlock;

// One message sent, at its time on the stepped clock.
struct Sent
{
    std::int64_t at;
    uint32_t address;
    bool operator== (const Sent&) const = default;
};

std::ostream& operator<< (std::ostream& out, const Sent& s)
{
    return out << std::hex << "0x" << s.address << std::dec << " at " << s.at;
}

using Timeline = std::vector<Sent>;

class HandshakeSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qzvmUseVirtualPorts (1);
        auto& container = runtime::ControllerContainer::instance();
        preset = &container.put (std::make_unique<QZPresetModel>());
        container.put (std::make_unique<QZGlobalModel>());

        deck::DeckEmulator::Options options;
        options.plugged = false;
        deck = std::make_unique<deck::DeckEmulator> (options);
        deck->setSilent (true); // the tests give the answers
        deck->plug();
        manager().startScanTimer (100ms);
        ASSERT_TRUE (pumpUntil ([] { return manager().getCurrentDevice() != nullptr; }));

        handshake = std::make_unique<ConnectionHandshake> (*preset, connection.status, clock);
        handshake->onFirmwareUpdater = [this] { ++updaterAnswers; };
    }

    void TearDown() override
    {
        handshake = nullptr;
        deck = nullptr;
        EXPECT_TRUE (pumpUntil ([] { return manager().getCurrentDevice() == nullptr; }));
    }

    static QZDeviceManager& manager() { return QZDeviceManager::getInstance(); }
    ConnectionStatus status() const { return connection.status.get(); }

    // Steps the clock 1 ms at a time for `ms`; every message sent on the way, at its time.
    Timeline run (std::int64_t ms)
    {
        Timeline sent;
        for (std::int64_t i = 0; i < ms; ++i)
        {
            clock.advance (1);
            for (auto address : newlySent())
                sent.push_back ({ clock.now(), address });
        }
        return sent;
    }

    // The addresses handed to the library since the last call.
    std::vector<uint32_t> newlySent()
    {
        static const auto marker = juce::String::fromUTF8 ("-上位机发送的请求命令地址：");
        const auto lines = console.lines();
        std::vector<uint32_t> addresses;
        for (; seenLines < lines.size(); ++seenLines)
            if (const auto at = lines[seenLines].indexOf (marker); at >= 0)
                addresses.push_back (static_cast<uint32_t> (lines[seenLines].substring (at + marker.length()).getHexValue64()));
        return addresses;
    }

    // Connected now, and the first probe's pair sent (300 and 500 ms later): the clock stands
    // 550 ms on.
    void probedOnce()
    {
        const auto start = clock.now();
        handshake->deviceStateChanged (ConnectionStatus::connecting);
        ASSERT_EQ (run (550), (Timeline { { start + 300, softProbe }, { start + 500, firmwareProbe } }));
    }

    static Timeline every200ms (std::int64_t from, uint32_t address)
    {
        Timeline t;
        for (int i = 1; i <= 4; ++i)
            t.push_back ({ from + 200 * i, address });
        return t;
    }

    testing_support::ConsoleCapture console;
    int seenLines = 0;
    SteppedClock clock;
    ConnectionStatusController connection;
    QZPresetModel* preset = nullptr;
    std::unique_ptr<deck::DeckEmulator> deck;
    std::unique_ptr<ConnectionHandshake> handshake;
    int updaterAnswers = 0;
};
} // namespace

TEST_F (HandshakeSteps, UnansweredProbesGoEvery300msWithTheFirmwareProbe200msAfterEach)
{
    handshake->deviceStateChanged (ConnectionStatus::connecting);
    EXPECT_EQ (status(), ConnectionStatus::connecting);
    EXPECT_EQ (console.count ("QZDeviceStateChangeEvent status:ConnectionStatus.connecting"), 1);
    EXPECT_TRUE (handshake->isTimerRunning());

    Timeline expected;
    for (std::int64_t at = 300; at <= 3000; at += 300)
    {
        expected.push_back ({ at, softProbe });
        if (at + 200 <= 3000)
            expected.push_back ({ at + 200, firmwareProbe });
    }
    EXPECT_EQ (run (3000), expected);
    EXPECT_EQ (handshake->progress(), 0.0);
    EXPECT_EQ (status(), ConnectionStatus::connecting);

    // They reached the mixer, all as requests, the firmware probe in a direct frame (which the
    // library writes at once, ahead of the queued ones: only the count of each is compared).
    ASSERT_TRUE (pumpUntil ([&] { return deck->receivedCount() >= expected.size(); }));
    size_t soft = 0, firmware = 0;
    for (const auto& m : deck->received())
    {
        EXPECT_EQ (m.tag, MessageKind::request) << std::hex << m.command;
        soft += m.command == softProbe;
        firmware += m.command == firmwareProbe && m.framing == deck::Framing::direct;
    }
    EXPECT_EQ (soft, 10u);
    EXPECT_EQ (firmware, 9u);
    EXPECT_EQ (deck->receivedCount(), expected.size());
}

TEST_F (HandshakeSteps, EachBlockIsAskedForEvery200msFourTimesAtMostAndOtherNoticesChangeNothing)
{
    const struct
    {
        const char* what;
        std::vector<uint32_t> answers; // 550 ms after connecting, after the first probe's pair
        uint32_t request;
        double progress;
    } cases[] = {
        { "the probe answered", { softProbe }, presetBlock, 0.33 },
        { "the preset block arrived", { softProbe, presetBlock }, globalBlock, 0.66 },
    };
    for (const auto& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE (probedOnce()) << c.what;
        for (auto answer : c.answers)
            handshake->noticeArrived (answer);
        EXPECT_EQ (handshake->progress(), c.progress) << c.what;

        auto sent = run (100);
        constexpr uint32_t unknown = 0x12; // no parameter of either block
        for (auto other : { QZAddress::meters, QZAddress::muteOn, QZAddress::element (QZAddress::muteOn, 1), unknown })
            handshake->noticeArrived (other); // 100 ms after the answers
        const auto later = run (2900);
        sent.insert (sent.end(), later.begin(), later.end());
        EXPECT_EQ (sent, every200ms (clock.now() - 3000, c.request)) << c.what;
        EXPECT_FALSE (handshake->isTimerRunning()) << c.what;
        EXPECT_EQ (handshake->progress(), c.progress) << c.what;
        EXPECT_EQ (status(), ConnectionStatus::connecting) << c.what;
        EXPECT_EQ (updaterAnswers, 0) << c.what;
    }
}

TEST_F (HandshakeSteps, AnAnswerStopsTheProbesButTheFirmwareProbeAlreadyDueStillGoes)
{
    handshake->deviceStateChanged (ConnectionStatus::connecting);
    ASSERT_EQ (run (350), (Timeline { { 300, softProbe } }));
    handshake->noticeArrived (softProbe);
    EXPECT_EQ (run (650), (Timeline { { 500, firmwareProbe }, { 550, presetBlock }, { 750, presetBlock }, { 950, presetBlock } }));
}

TEST_F (HandshakeSteps, TheBlocksAnsweredOnTheSecondAndFirstRequestReachTheConsoleWithThreeRequests)
{
    ASSERT_NO_FATAL_FAILURE (probedOnce());
    handshake->noticeArrived (softProbe);
    EXPECT_EQ (handshake->progress(), 0.33);
    EXPECT_EQ (run (450), (Timeline { { 750, presetBlock }, { 950, presetBlock } }));
    handshake->noticeArrived (presetBlock); // at 1000 ms
    EXPECT_EQ (handshake->progress(), 0.66);
    EXPECT_EQ (run (250), (Timeline { { 1200, globalBlock } }));
    EXPECT_EQ (status(), ConnectionStatus::connecting);
    handshake->noticeArrived (globalBlock);
    EXPECT_EQ (handshake->progress(), 0.0);
    EXPECT_EQ (status(), ConnectionStatus::connected);
    EXPECT_FALSE (handshake->isTimerRunning());
    EXPECT_TRUE (run (3000).empty());

    // A preset block on the console asks for the global block again; its answer shows the console.
    handshake->noticeArrived (presetBlock);
    EXPECT_EQ (handshake->progress(), 0.66);
    EXPECT_EQ (status(), ConnectionStatus::connected);
    const auto noticed = clock.now();
    EXPECT_EQ (run (250), (Timeline { { noticed + 200, globalBlock } }));
    handshake->noticeArrived (globalBlock);
    EXPECT_EQ (status(), ConnectionStatus::connected);
    EXPECT_TRUE (run (1000).empty());
}

TEST_F (HandshakeSteps, TheFirmwareUpdatersAnswerStopsTheHandshakeWhereverItIs)
{
    const struct
    {
        const char* what;
        std::vector<uint32_t> before; // answers 550 ms after connecting
    } cases[] = {
        { "while probing", {} },
        { "while asking for the preset block", { softProbe } },
        { "while asking for the global block", { softProbe, presetBlock } },
        { "on the console", { softProbe, presetBlock, globalBlock } },
    };
    for (const auto& c : cases)
    {
        updaterAnswers = 0;
        ASSERT_NO_FATAL_FAILURE (probedOnce()) << c.what;
        for (auto answer : c.before)
            handshake->noticeArrived (answer);
        const auto progress = handshake->progress();
        handshake->noticeArrived (firmwareProbe);
        EXPECT_EQ (status(), ConnectionStatus::connectedFirmware) << c.what;
        EXPECT_EQ (updaterAnswers, 1) << c.what;
        EXPECT_EQ (handshake->progress(), progress) << c.what;
        EXPECT_FALSE (handshake->isTimerRunning()) << c.what;
        EXPECT_TRUE (run (2000).empty()) << c.what;
    }
}

TEST_F (HandshakeSteps, LosingTheMixerStopsEveryRequestKeepsTheProgressAndANewConnectionProbesAgain)
{
    ASSERT_NO_FATAL_FAILURE (probedOnce());
    handshake->noticeArrived (softProbe);
    EXPECT_EQ (run (300), (Timeline { { 750, presetBlock } }));
    handshake->deviceStateChanged (ConnectionStatus::notConnected); // at 850 ms
    EXPECT_EQ (status(), ConnectionStatus::notConnected);
    EXPECT_EQ (console.count ("QZDeviceStateChangeEvent status:ConnectionStatus.notConnected"), 1);
    EXPECT_EQ (console.count ("Disconnect"), 1);
    EXPECT_EQ (handshake->progress(), 0.33);
    EXPECT_FALSE (handshake->isTimerRunning());
    EXPECT_TRUE (run (2000).empty());

    handshake->deviceStateChanged (ConnectionStatus::connecting); // at 2850 ms
    EXPECT_EQ (run (500), (Timeline { { 3150, softProbe }, { 3350, firmwareProbe } }));
}

TEST (HandshakeTimerSteps, ATickThatDestroysTheTimerEndsEverything)
{
    SteppedClock clock;
    int soft = 0, firmware = 0, requests = 0;
    auto timer = std::make_unique<HandshakeTimer> (clock);
    timer->startProbes ([&] { ++soft; timer = nullptr; }, [&] { ++firmware; });
    clock.advance (2000);
    EXPECT_EQ (soft, 1);
    EXPECT_EQ (firmware, 0);

    timer = std::make_unique<HandshakeTimer> (clock);
    timer->startRequests ([&] { ++requests; timer = nullptr; });
    clock.advance (2000);
    EXPECT_EQ (requests, 1);

    timer = std::make_unique<HandshakeTimer> (clock);
    timer->startRequests ([&] { ++requests; }, 0);
    EXPECT_FALSE (timer->isRunning());
    clock.advance (2000);
    EXPECT_EQ (requests, 1);
}
} // namespace connect_page_test
