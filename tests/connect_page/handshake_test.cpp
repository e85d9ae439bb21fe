// The connection handshake against the emulated mixer, on the real message loop.
#include "connect_page_fixture.h"

#include <algorithm>

#include "EventBus/global_event_bus.h"
#include "resource/messages.h"
#include "widgets/toasat.h"

namespace connect_page_test
{
namespace
{
constexpr uint32_t softProbe = 0x10013, firmwareProbe = 0x12000000, presetBlock = 0x10, globalBlock = 0x11;
constexpr double tolerance = 60.0; // ms, for the timers of a loaded test machine

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
} // namespace

TEST_F (ConnectPageTest, WithoutAnAnswerProbesEvery300msAndTheFirmwareProbe200msAfterEach)
{
    EXPECT_EQ (&page->shownScreen(), &page->noDeviceScreen());
    auto& deck = plugDeck (deck::DeckMode::normal, true);
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connecting));
    EXPECT_EQ (&page->shownScreen(), &page->deviceConnectedScreen());
    ASSERT_TRUE (pumpUntil ([&] { return withCommand (deck, firmwareProbe).size() >= 7; }));

    // Medians: a message loop held up by a loaded machine delays single ticks, not the pattern.
    const auto soft = withCommand (deck, softProbe);
    const auto firmware = withCommand (deck, firmwareProbe);
    ASSERT_GE (soft.size(), 7u);
    std::vector<double> periods, delays;
    for (size_t i = 0; i + 1 < soft.size(); ++i)
        periods.push_back (msBetween (soft[i], soft[i + 1]));
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ (soft[i].tag, 17);
        EXPECT_EQ (firmware[i].framing, deck::Framing::direct);
        delays.push_back (msBetween (soft[i], firmware[i]));
    }
    EXPECT_NEAR (median (periods), 300.0, tolerance);
    EXPECT_NEAR (median (delays), 200.0, tolerance);
    // The compression switch went first and nothing but probes followed.
    for (const auto& m : deck.received())
        EXPECT_TRUE (m.command == softProbe || m.command == firmwareProbe) << std::hex << m.command;
    EXPECT_EQ (page->status(), ConnectionStatus::connecting);
    EXPECT_EQ (page->handshakeProgress(), 0.0);
}

TEST_F (ConnectPageTest, TheFullHandshakeReachesTheConsoleWithProgressOneThirdTwoThirdsThenZero)
{
    std::vector<double> progressAfterNotices;
    auto noticeLog = GlobalEventBus::getInstance().event.on<QZMessageNoticeEvent> ([&] (const auto& e) {
        if (e.address == softProbe || e.address == presetBlock || e.address == globalBlock)
            progressAfterNotices.push_back (page->handshakeProgress());
    });
    auto& deck = plugDeck();
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connected));
    EXPECT_EQ (progressAfterNotices, (std::vector<double> { 0.33, 0.66, 0.0 }));
    EXPECT_EQ (&page->shownScreen(), &page->consoleScreen());
    EXPECT_TRUE (page->consoleScreen().isVisible());
    EXPECT_FALSE (page->deviceConnectedScreen().isVisible());

    // One probe answered, one request for each block: the mixer answers at once.
    pumpFor (500ms);
    EXPECT_EQ (withCommand (deck, presetBlock).size(), 1u);
    EXPECT_EQ (withCommand (deck, globalBlock).size(), 1u);
    EXPECT_GE (msBetween (withCommand (deck, softProbe).back(), withCommand (deck, presetBlock).front()), 200.0 - tolerance);
}

TEST_F (ConnectPageTest, AMixerThatStopsAnsweringGetsFourBlockRequestsAndTheBarStaysAtOneThird)
{
    auto& deck = plugDeck (deck::DeckMode::normal, true);
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connecting));
    deck.clearReceived();
    ASSERT_TRUE (deck.sendMessage (softProbe, {})); // the answer to a probe, then silence
    ASSERT_TRUE (pumpUntil ([&] { return page->handshakeProgress() == 0.33; }));
    EXPECT_TRUE (page->deviceConnectedScreen().progressBar().isVisible());

    ASSERT_TRUE (pumpUntil ([&] { return withCommand (deck, presetBlock).size() >= 4; }));
    pumpFor (700ms);
    const auto requests = withCommand (deck, presetBlock);
    ASSERT_EQ (requests.size(), 4u);
    std::vector<double> periods;
    for (size_t i = 0; i + 1 < requests.size(); ++i)
        periods.push_back (msBetween (requests[i], requests[i + 1]));
    EXPECT_NEAR (median (periods), 200.0, tolerance);
    EXPECT_EQ (page->status(), ConnectionStatus::connecting);
    EXPECT_EQ (page->handshakeProgress(), 0.33);

    // The preset block arrives late: the global block is asked for, four times at most as well.
    ASSERT_TRUE (deck.sendNotice (presetBlock));
    ASSERT_TRUE (pumpUntil ([&] { return withCommand (deck, globalBlock).size() >= 4; }));
    pumpFor (700ms);
    EXPECT_EQ (withCommand (deck, globalBlock).size(), 4u);
    EXPECT_EQ (page->handshakeProgress(), 0.66);
    EXPECT_EQ (page->status(), ConnectionStatus::connecting);
}

TEST_F (ConnectPageTest, AMixerInItsFirmwareUpdaterShowsTheFirmwareScreenWithItsUpdateButton)
{
    plugDeck (deck::DeckMode::updater);
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connectedFirmware));
    auto& screen = page->firmwareScreen();
    EXPECT_EQ (&page->shownScreen(), &screen);
    EXPECT_TRUE (screen.isVisible());
    EXPECT_TRUE (screen.updateButton().isVisible());
    EXPECT_FALSE (screen.progressBar().isVisible());
    EXPECT_EQ (std::string (screen.textKey()), "Updating，please stay connected");
}

TEST_F (ConnectPageTest, APendingFirmwareFileIsTestedAgainAndStartedOnceWhenTheMixerComesBackInItsUpdater)
{
    const struct
    {
        const char* what;
        bool changedMeanwhile; // the file lost its marker before the updater answered
    } cases[] = { { "unchanged", false }, { "changed meanwhile", true } };
    for (const auto& c : cases)
    {
        console.clear();
        plugDeck();
        ASSERT_TRUE (waitForStatus (ConnectionStatus::connected)) << c.what;

        const auto firmware = writeFirmwareFile ("pending.bin");
        GlobalEventBus::getInstance().event.fire (QZJumpFirmwareEvent { firmware.getFullPathName().toStdString() });
        ASSERT_TRUE (pumpUntil ([&] { return page->pendingFirmwarePath().has_value(); }));
        runtime::ControllerContainer::instance().get<QZGlobalModel>().appJumpFirmware();

        ASSERT_TRUE (waitForStatus (ConnectionStatus::notConnected)) << c.what;
        EXPECT_EQ (page->pendingFirmwarePath(), firmware.getFullPathName()); // kept while the device is away
        if (c.changedMeanwhile)
            firmware.replaceWithText ("no longer firmware");
        ASSERT_TRUE (waitForStatus (ConnectionStatus::connectedFirmware)) << c.what;
        pumpFor (800ms); // later probes are answered as well
        EXPECT_FALSE (page->pendingFirmwarePath().has_value()) << c.what;
        EXPECT_EQ (console.countStartingWith ("startUpdateFirmware " + firmware.getFullPathName() + " result:"),
                   c.changedMeanwhile ? 0 : 1)
            << c.what;
        EXPECT_EQ (Toast::current() != nullptr && Toast::current()->getMessage() == tr ("The firmware file is not compatible with your device. "),
                   c.changedMeanwhile)
            << c.what;
        if (! c.changedMeanwhile)
        {
            // the emulated updater takes the whole file: the bar ends full and stays so
            EXPECT_TRUE (pumpUntil ([&] { return page->firmwareProgress() == 1.0; })) << page->firmwareProgress();
            EXPECT_TRUE (page->firmwareScreen().progressBar().isVisible());
            EXPECT_FALSE (page->firmwareScreen().updateButton().isVisible());
        }

        decks.clear();
        ASSERT_TRUE (waitForStatus (ConnectionStatus::notConnected)) << c.what;
    }
}

TEST_F (ConnectPageTest, LosingTheMixerClosesEveryDialogAndShowsNoDeviceConnected)
{
    auto& deck = plugDeck();
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connected));
    for (int i = 0; i < 2; ++i)
    {
        auto dialog = std::make_unique<juce::Component>();
        dialog->setSize (100, 100);
        host.push (std::move (dialog));
    }
    ASSERT_EQ (host.routeCount(), 2u);

    deck.unplug();
    ASSERT_TRUE (waitForStatus (ConnectionStatus::notConnected));
    EXPECT_EQ (host.routeCount(), 0u);
    EXPECT_EQ (&page->shownScreen(), &page->noDeviceScreen());
    EXPECT_TRUE (page->noDeviceScreen().isVisible());
    EXPECT_FALSE (page->consoleScreen().isVisible());
    EXPECT_EQ (tr (page->noDeviceScreen().textKey()), "No Device Connected");

    // Plugged in again: the handshake runs again to the console.
    deck.plug();
    EXPECT_TRUE (waitForStatus (ConnectionStatus::connected));
}

TEST_F (ConnectPageTest, FirmwareProgressFillsTheBarAndAFailureBringsTheUpdateButtonBack)
{
    plugDeck (deck::DeckMode::updater);
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connectedFirmware));
    auto& screen = page->firmwareScreen();
    struct Step
    {
        QZMessageProcessEvent report;
        double progress;
        bool buttonShown;
    };
    // The last packet reports (n - 1) / n; the finish report fills the bar, without a progress line.
    const Step steps[] { { { 1, 40, 160 }, 0.25, false },
                         { { 1, 159, 160 }, 159.0 / 160.0, false },
                         { { 0, 160, 160 }, 1.0, false },
                         { { 0, 0, 0 }, 1.0, false },
                         { { 1, 5, 0 }, 1.0, false },
                         { { -1, 0, 0 }, 0.0, true },
                         { { 1, 40, 160 }, 0.25, false },
                         { { -1, 40, 0 }, 0.0, true } };
    for (const auto& step : steps)
    {
        console.clear();
        GlobalEventBus::getInstance().event.fire (step.report);
        pumpFor (20ms);
        EXPECT_EQ (page->firmwareProgress(), step.progress) << step.report.kind << " " << step.report.done;
        EXPECT_EQ (screen.updateButton().isVisible(), step.buttonShown);
        EXPECT_EQ (screen.progressBar().isVisible(), step.progress != 0.0);
        EXPECT_EQ (console.countStartingWith ("progress:"), step.report.kind == 1 && step.report.total != 0 ? 1 : 0)
            << step.report.kind << " " << step.report.done;
    }
}
} // namespace connect_page_test
