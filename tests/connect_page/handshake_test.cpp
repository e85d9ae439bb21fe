// The connection handshake against the emulated mixer, on the real message loop.
#include "connect_page_fixture.h"

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZMIDIMessage.h"
#include "resource/messages.h"
#include "widgets/toasat.h"

namespace connect_page_test
{
namespace
{
constexpr uint32_t softProbe = QZAddress::softStateProbe, firmwareProbe = QZAddress::firmwareModeProbe;
constexpr uint32_t presetBlock = QZAddress::presetBlock, globalBlock = QZAddress::globalBlock;
constexpr double tolerance = 60.0; // ms, for the timers of a loaded test machine
} // namespace

// The handshake's periods are checked to the millisecond on a stepped clock
// (handshake_steps_test.cpp); here the screen follows it on the real loop.
TEST_F (ConnectPageTest, ASilentMixerIsProbedOnTheDeviceConnectedScreenWhoseBarFollowsItsAnswers)
{
    EXPECT_EQ (&page->shownScreen(), &page->noDeviceScreen());
    auto& deck = plugDeck (deck::DeckMode::normal, true);
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connecting));
    EXPECT_EQ (&page->shownScreen(), &page->deviceConnectedScreen());
    EXPECT_FALSE (page->deviceConnectedScreen().progressBar().isVisible());
    ASSERT_TRUE (pumpUntil ([&] { return withCommand (deck, firmwareProbe).size() >= 2; }));
    for (const auto& m : deck.received())
        EXPECT_TRUE (m.command == softProbe || m.command == firmwareProbe) << std::hex << m.command;
    EXPECT_EQ (page->handshakeProgress(), 0.0);

    ASSERT_TRUE (deck.sendMessage (softProbe, {})); // the answer to a probe, then silence
    ASSERT_TRUE (pumpUntil ([&] { return page->handshakeProgress() == 0.33; }));
    EXPECT_TRUE (page->deviceConnectedScreen().progressBar().isVisible());
    ASSERT_TRUE (pumpUntil ([&] { return ! withCommand (deck, presetBlock).empty(); }));

    // The preset block arrives late: the bar moves on, the screen stays until the global block.
    ASSERT_TRUE (deck.sendNotice (presetBlock));
    ASSERT_TRUE (pumpUntil ([&] { return page->handshakeProgress() == 0.66; }));
    ASSERT_TRUE (pumpUntil ([&] { return ! withCommand (deck, globalBlock).empty(); }));
    EXPECT_EQ (page->status(), ConnectionStatus::connecting);
    EXPECT_EQ (&page->shownScreen(), &page->deviceConnectedScreen());
}

TEST_F (ConnectPageTest, TheFullHandshakeReachesTheConsoleWithProgressOneThirdTwoThirdsThenZero)
{
    std::vector<double> progressAfterNotices;
    // Subscribed before the deck is plugged, so the first notice is not missed. The expected
    // values hold only if the page has handled a notice by the time this listener reads the
    // progress.
    auto noticeLog = GlobalEventBus::getInstance().event.on<QZMessageNoticeEvent> ([&] (const auto& e) {
        if (e.address == softProbe || e.address == presetBlock || e.address == globalBlock)
            progressAfterNotices.push_back (page->handshakeProgress());
    });
    auto& deck = plugDeck();
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connected));
    // The stages are the fixed values 0.33 and 0.66, not computed thirds, so an exact comparison
    // works. A repeated notice would add a fourth entry and fail here.
    EXPECT_EQ (progressAfterNotices, (std::vector<double> { 0.33, 0.66, 0.0 }));
    EXPECT_EQ (&page->shownScreen(), &page->consoleScreen());
    EXPECT_TRUE (page->consoleScreen().isVisible());
    EXPECT_FALSE (page->deviceConnectedScreen().isVisible());

    // One probe answered, one request for each block: the mixer answers at once.
    pumpFor (500ms);
    // Requests repeat every 200 ms while unanswered, so the 500 ms just pumped would have shown a
    // second one.
    EXPECT_EQ (withCommand (deck, presetBlock).size(), 1u);
    EXPECT_EQ (withCommand (deck, globalBlock).size(), 1u);
    // A lower bound only, 140 ms, since load on the machine tends to lengthen the gap.
    EXPECT_GE (msBetween (withCommand (deck, softProbe).back(), withCommand (deck, presetBlock).front()), 200.0 - tolerance);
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
    // Compares the untranslated key, whose comma is the full-width character.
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
    // Two dialogs, since closing just the top one would leave a count of one.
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
