// The connect screen over the real models, the device manager on virtual ports and emulated
// mixers; the console lines and the mixer's messages are recorded.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <mutex>

#include "UsbTool/QZDeviceManager.h"
#include "deck/DeckEmulator.h"
#include "firmware_files.h"
#include "console_capture.h"
#include "message_loop.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "qz_virtual_midi.h"
#include "pages/connect/connect_page.h"
#include "runtime/controller_container.h"
#include "runtime/overlay_host.h"
#include "utils/navigator_key.h"

namespace connect_page_test
{
using namespace std::chrono_literals;
using testing_support::pumpFor;
using testing_support::pumpUntil;

using testing_support::ConsoleCapture;

// Puts a ConnectPage in an overlay host and lets the device manager find emulated mixers on
// virtual ports, so a test plugs a deck and waits for the page's status. The manager, the
// controller container and the navigator key are shared by the process, while the page, host and
// decks belong to one test. TearDown therefore unplugs first and takes the page apart only when
// the manager has let go of its device.
class ConnectPageTest : public ::testing::Test
{
protected:
    static constexpr auto scanPeriod = 100ms;

    void SetUp() override
    {
        qzvmUseVirtualPorts (1);
        auto& container = runtime::ControllerContainer::instance();
        container.put (std::make_unique<QZPresetModel>());
        container.put (std::make_unique<QZGlobalModel>());
        container.put (std::make_unique<QZModuleManager> (container));
        navigatorKey().attach (&host);
        host.setBounds (0, 0, 916, 697);
        page = std::make_unique<ConnectPage>();
        page->setBounds (host.getLocalBounds());
        host.setContent (page.get());
        // Comes last, so the models and the page are in place when a scan first finds a deck.
        manager().startScanTimer (scanPeriod);
    }

    void TearDown() override
    {
        decks.clear();
        // EXPECT rather than ASSERT: after a timeout the steps below must still run.
        EXPECT_TRUE (pumpUntil ([] { return manager().getCurrentDevice() == nullptr; }));
        // Lets messages still queued arrive while the page exists.
        pumpFor (50ms);
        host.popAll();
        // The host was given a bare pointer, so it has to drop the page before the page is
        // deleted.
        host.setContent (nullptr);
        page = nullptr;
        navigatorKey().attach (nullptr);
        juce::Logger::setCurrentLogger (nullptr);
    }

    static QZDeviceManager& manager() { return QZDeviceManager::getInstance(); }

    deck::DeckEmulator& plugDeck (deck::DeckMode mode = deck::DeckMode::normal, bool silent = false)
    {
        deck::DeckEmulator::Options options;
        options.mode = mode;
        // Starts unplugged so that the silent setting is in force before a scan can see the deck.
        options.plugged = false;
        decks.push_back (std::make_unique<deck::DeckEmulator> (options));
        decks.back()->setSilent (silent);
        decks.back()->plug();
        // The reference stays good when more decks are added, because the vector moves only the
        // pointers. It ends with decks.clear() in TearDown.
        return *decks.back();
    }

    // Returns false when the limit passes; the default of 5 s spans fifty scan periods.
    bool waitForStatus (ConnectionStatus status, std::chrono::milliseconds limit = 5s)
    {
        return pumpUntil ([&] { return page->status() == status; }, limit);
    }

    // The messages with this command, in order.
    static std::vector<deck::ReceivedMessage> withCommand (const deck::DeckEmulator& deck, uint32_t command)
    {
        // Holds copies, so the result does not change while the deck receives more.
        std::vector<deck::ReceivedMessage> found;
        for (const auto& m : deck.received())
            if (m.command == command)
                found.push_back (m);
        return found;
    }

    static double msBetween (const deck::ReceivedMessage& a, const deck::ReceivedMessage& b)
    {
        // Keeps fractions of a millisecond and is negative when b came before a.
        return std::chrono::duration<double, std::milli> (b.at - a.at).count();
    }

    // A firmware file of one small section, with the marker, under the temporary folder.
    static juce::File writeFirmwareFile (const juce::String& name) // name: "<stem>.bin"
    {
        const auto bytes = firmware_testing::makeFile ({ { 0, testing_support::Bytes (64, 0xa5) } });
        // a name of this process's own (stem-<pid>.bin): test runs side by side never share it
        const auto stem = name.upToLastOccurrenceOf (".", false, false) + "-" + juce::String (static_cast<int> (::getpid()));
        // In process 4711 "update.bin" becomes update-4711.bin. The same name used twice in one
        // process means the same file, with its content replaced.
        const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (stem + ".bin");
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    ConsoleCapture console;
    runtime::OverlayHost host;
    std::unique_ptr<ConnectPage> page;
    std::vector<std::unique_ptr<deck::DeckEmulator>> decks;
};
} // namespace connect_page_test
