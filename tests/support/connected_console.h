// The whole console on a connected emulated mixer, in a real window: the application's tree
// (app_tree.h) and one DeckEmulator on virtual ports brought through the connection handshake.
// Tests act on the console's controls and compare the mixer's received writes, exactly and in
// order.
//
// Header only: an area that includes it links App, QZUSBTools and deck_emulator. Message thread;
// needs the X display.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "UsbTool/QZDeviceManager.h"
#include "app_tree.h"
#include "console_capture.h"
#include "deck/DeckEmulator.h"
#include "message_loop.h"
#include "quiet_mixer.h"
#include "qz_virtual_midi.h"
#include "ui_driver.h"

namespace testing_support
{
// "0x<address, 8 lower-case hex digits> <data in lower-case hex, or ->", as the device log has it.
inline std::string writeLine (const deck::ReceivedMessage& m)
{
    char head[16];
    std::snprintf (head, sizeof head, "0x%08x ", static_cast<unsigned> (m.command));
    std::string line = head;
    if (m.data.empty())
        line += "-";
    for (auto b : m.data)
    {
        char hex[3];
        std::snprintf (hex, sizeof hex, "%02x", b);
        line += hex;
    }
    return line;
}

class ConnectedConsole : public ::testing::Test
{
protected:
    // The design window is 1582 x 1204; the console is laid out at this scale.
    static constexpr double scale = 0.5;

    void SetUp() override
    {
        qzvmUseVirtualPorts (1);
        app = std::make_unique<AppTree> (scale, preferences);
        ASSERT_TRUE (app->catalogueLoaded);
        page = app->page.get();
        window = std::make_unique<TestWindow> (app->root());
        QZDeviceManager::getInstance().startScanTimer (std::chrono::milliseconds (100));

        deck = std::make_unique<deck::DeckEmulator>();
        ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::connected; }));
        settle();
    }

    void TearDown() override
    {
        deck = nullptr;
        EXPECT_TRUE (pumpUntil ([] { return QZDeviceManager::getInstance().getCurrentDevice() == nullptr; }));
        pumpFor (std::chrono::milliseconds (50));
        window = nullptr;
        app = nullptr;
    }

    ConsoleScreen& console() { return page->consoleScreen(); }
    QZPresetModel& presetModel() { return runtime::ControllerContainer::instance().get<QZPresetModel>(); }
    QZGlobalModel& globalModel() { return runtime::ControllerContainer::instance().get<QZGlobalModel>(); }
    runtime::OverlayHost& host() { return app->host; }

    // Runs the loop until the mixer received nothing new for `quiet` (the send queue drained).
    void settle (std::chrono::milliseconds quiet = std::chrono::milliseconds (150)) { waitUntilQuiet (*deck, quiet); }

    // Where the next action's writes begin.
    size_t mark() const { return deck->receivedCount(); }

    // The writes (kind 18) the mixer received since `from`, after the link went idle.
    std::vector<std::string> writesSince (size_t from)
    {
        settle();
        std::vector<std::string> lines;
        const auto all = deck->received();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].tag == 18)
                lines.push_back (writeLine (all[i]));
        return lines;
    }

    MemoryPrefs preferences;
    ConsoleCapture consoleLines;
    std::unique_ptr<AppTree> app;
    ConnectPage* page = nullptr;
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<deck::DeckEmulator> deck;
};
} // namespace testing_support
