// "Top" of the display settings in the runner's real main window with its plug-ins, the console
// connected to an emulated mixer on virtual ports: real clicks through the X server (xdotool),
// the window's above state read back from the desktop's window manager (xprop).
#include "app_delegate.h"
#include "deck/DeckEmulator.h"
#include "utils/screen_globals.h"
#include "main/main.h"
#include "main/my_app.h"
#include "pages/setting/settings_dialog.h"
#include "plugins/preferences_file_store.h"
#include "qz_virtual_midi.h"
#include "resource/buttonState.h"
#include "resource/messages.h"
#include "runtime/plugins/plugin_registry.h"

#include "console_capture.h"
#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace std::chrono_literals;
using testing_support::pumpUntil;

namespace
{
// Each test gets its own window, emulator and config directory, but the plug-in registry, the
// button state map and the locale belong to the whole process, so TearDown puts those back by
// hand. The accessors below go through `window` or the registry and hold only between SetUp and
// TearDown.
class TopInTheMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The environment is set before the window opens, so what the runner reads from it at
        // start already names the temporary directory.
        config.createDirectory();
        ::setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
        ::setenv ("LANG", "en_US.UTF-8", 1);
        qzvmUseVirtualPorts (1);
        deck::DeckEmulator::Options options;
        options.plugged = true;
        deck = std::make_unique<deck::DeckEmulator> (options);
        window = runner::openMainWindow (plugins::PluginRegistry::instance(), app::main);
        ASSERT_TRUE (pumpUntil ([this] { return window->isShowing() && windows().isResizable(); }));
        ASSERT_TRUE (pumpUntil ([this] { return page().status() == ConnectionStatus::connected; }, 10s));
        pumpFor (300ms); // the ready steps and the animated size
    }

    void TearDown() override
    {
        deck = nullptr;
        // The page must still exist to notice the loss, so the window goes later. The result is
        // ignored: a page that misses it costs the wait, not the rest of the teardown.
        pumpUntil ([this] { return page().status() == ConnectionStatus::notConnected; });
        plugins::PluginRegistry::instance().clear();
        window = nullptr;
        prefs = nullptr;
        // The map outlives the fixture, and a test that stopped with "top" on would fail the next
        // one's opening check.
        buttonStateMap.set ("top", false);
        translations().setLocale (runtime::Locale { "en", "US" });
        config.deleteRecursively();
    }

    static void pumpFor (std::chrono::milliseconds time) { testing_support::pumpFor (time); }

    plugins::WindowManager& windows() { return plugins::PluginRegistry::instance().get<plugins::WindowManager>(); }
    MyApp& application() { return *dynamic_cast<MyApp*> (window->rootView().getContent()); }
    ConnectPage& page() { return application().homePage().connectPage(); }
    Setting& setting() { return page().consoleScreen().setting; }
    runtime::OverlayHost& navigator() { return application().navigator(); }

    // What the file store holds now, read afresh.
    std::optional<bool> storedTop()
    {
        return runner::PreferencesFileStore (runner::PreferencesFileStore::defaultFile()).getBool ("isAlwaysOnTop");
    }

    // A click of the X server's pointer at a point of `target`.
    static void click (juce::Component& target, juce::Point<int> p)
    {
        // xdotool takes screen coordinates. The click comes back through the X server as an event,
        // so nothing has changed when this returns and callers pump the message loop before they
        // look.
        const auto at = target.localPointToGlobal (p);
        x11_tools::run ({ "xdotool", "mousemove", juce::String (at.x), juce::String (at.y), "click", "1" });
    }

    bool above() { return x11_tools::hasWindowState (x11_tools::windowId (*window), "_NET_WM_STATE_ABOVE"); }

    // Only a name at this point; SetUp makes the directory.
    juce::File config = juce::File::createTempFile ("setting-top-config");
    testing_support::ConsoleCapture console;
    std::unique_ptr<deck::DeckEmulator> deck;
    std::unique_ptr<runner::MainUiWindow> window;
};
} // namespace

TEST_F (TopInTheMainWindow, TwoTapsFromOffKeepTheWindowAboveThenNotAndStoreFalse)
{
    // Both must start off, or the first tap would switch "Top" off and the expectations below
    // would be reversed.
    ASSERT_FALSE (buttonStateMap["top"]);
    ASSERT_FALSE (above());

    auto& button = setting().menuButton();
    click (button, button.getLocalBounds().getCentre());
    ASSERT_TRUE (pumpUntil ([this] { return setting().menu() != nullptr; }));
    auto& menu = *setting().menu();
    click (menu, menu.cellOf (setting_menu::Entry::settings).getCentre().toInt());
    ASSERT_TRUE (pumpUntil ([this] { return dynamic_cast<SettingsDialog*> (navigator().topRoute()) != nullptr; }));
    auto& lamp = dynamic_cast<SettingsDialog*> (navigator().topRoute())->displaySet().topLamp();
    EXPECT_FALSE (lamp.isOn());

    click (lamp, lamp.getLocalBounds().getCentre());
    ASSERT_TRUE (pumpUntil ([&] { return lamp.isOn(); }));
    // Read without further pumping: once the lamp is lit, the map, the window manager plug-in and
    // the file must already agree with it.
    EXPECT_TRUE (buttonStateMap["top"]);
    EXPECT_TRUE (windows().isAlwaysOnTop());
    // The desktop's window manager sets this state in its own time, hence the wait.
    EXPECT_TRUE (pumpUntil ([this] { return above(); }));
    EXPECT_EQ (storedTop(), true);

    click (lamp, lamp.getLocalBounds().getCentre());
    ASSERT_TRUE (pumpUntil ([&] { return ! lamp.isOn(); }));
    EXPECT_FALSE (buttonStateMap["top"]);
    EXPECT_FALSE (windows().isAlwaysOnTop());
    EXPECT_TRUE (pumpUntil ([this] { return ! above(); }));
    // An empty optional equals neither true nor false, so this also shows that false was written
    // and the key not merely removed.
    EXPECT_EQ (storedTop(), false);
}
