// The UI library's entry point as the program runs it: in the runner's main window with the
// runner's plug-ins, each case with a config folder and locale settings of its own.
#include "app_delegate.h"
#include "main/change_scale.h"
#include "main/main.h"
#include "utils/screen_globals.h"
#include "main/my_app.h"
#include "main/start_language.h"
#include "plugins/preferences_file_store.h"
#include "resource/buttonState.h"
#include "resource/messages.h"
#include "runtime/plugins/plugin_registry.h"
#include "style/ui_scale.h"

#include "console_capture.h"
#include "message_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

using namespace std::chrono_literals;
using testing_support::pumpFor;
using testing_support::pumpUntil;

namespace
{
using testing_support::ConsoleCapture;

// Runs the program's real start once or twice per case and checks what it stored, showed and
// sized. SetUp points the preferences at an empty folder, start() opens the window and pumps the
// message loop until it shows, and TearDown takes everything down again. The plug-in registry,
// prefs and the translations belong to the whole process and would outlive a case without that. A
// case that starts twice clears the registry and drops the window in between, while the folder
// stays and carries the stored values over. The tests without the fixture call the language and
// scale functions directly.
class AppStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // createTempFile only picks an unused name, so the folder has to be made here.
        config.createDirectory();
        ::setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
        // Without this the locale of the machine running the tests would decide the start
        // language.
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            ::unsetenv (name);
    }

    void TearDown() override
    {
        plugins::PluginRegistry::instance().clear();
        window = nullptr;
        prefs = nullptr;
        // JUCE keeps a bare pointer to its logger, so it is reset while the members still exist.
        juce::Logger::setCurrentLogger (nullptr);
        config.deleteRecursively();
        // The Chinese case would otherwise leave its texts switched on for the tests that follow.
        translations().setLocale (runtime::Locale { "en", "US" });
    }

    // What is stored before the start.
    runner::PreferencesFileStore storeBefore() { return runner::PreferencesFileStore (runner::PreferencesFileStore::defaultFile()); }

    // Opens the main window as the program does and waits until the window manager showed it.
    void start()
    {
        // A failed ASSERT returns from start() only, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        window = runner::openMainWindow (plugins::PluginRegistry::instance(), app::main);
        ASSERT_TRUE (pumpUntil ([this] { return windows().isResizable() && window->isShowing(); }));
        pumpFor (300ms); // the ready steps and the animated size
    }

    plugins::WindowManager& windows() { return plugins::PluginRegistry::instance().get<plugins::WindowManager>(); }
    // window is null until start() has run.
    MyApp& application() { return *dynamic_cast<MyApp*> (window->rootView().getContent()); }

    juce::File config = juce::File::createTempFile ("app-start-config");
    ConsoleCapture console;
    std::unique_ptr<runner::MainUiWindow> window;
};

struct LanguageCase
{
    // Becomes part of the test's name, so it takes letters and digits only and must be unique in
    // the suite.
    const char* name;
    const char* lang;     // LANG, or none
    const char* stored;   // "language_code" after the start
    const char* shown;    // the no-device screen's text
};

class FirstStart : public AppStart, public ::testing::WithParamInterface<LanguageCase>
{
};
} // namespace

TEST_P (FirstStart, StoresTheSystemsLanguageAndShowsItsTexts)
{
    const auto& c = GetParam();
    // With no value LANG stays unset, as SetUp left it, and the start has to settle on "en".
    if (c.lang != nullptr)
        ::setenv ("LANG", c.lang, 1);
    ASSERT_NO_FATAL_FAILURE (start());
    EXPECT_EQ (prefs->getString ("language_code"), juce::String (c.stored));
    auto& page = application().homePage().connectPage();
    // Compares addresses: the screen shown must be the page's own no-device object.
    EXPECT_EQ (&page.shownScreen(), &page.noDeviceScreen());
    EXPECT_EQ (tr (page.noDeviceScreen().textKey()), juce::String::fromUTF8 (c.shown));

    // The next start reads the stored code, whatever the system says now.
    plugins::PluginRegistry::instance().clear();
    // The folder is kept, so in the German case "de" is stored while LANG now says zh_CN, and "de"
    // must win.
    window = nullptr;
    ::setenv ("LANG", "zh_CN.UTF-8", 1);
    ASSERT_NO_FATAL_FAILURE (start());
    EXPECT_EQ (translations().locale().languageCode, c.stored);
}

// The language is stored even where the text expected is English, as for "de" and "he". iw_IL
// checks that the old code iw is stored as he.
INSTANTIATE_TEST_SUITE_P (Locales, FirstStart,
                          ::testing::Values (LanguageCase { "German", "de_DE.UTF-8", "de", "No Device Connected" },
                                             LanguageCase { "None", nullptr, "en", "No Device Connected" },
                                             LanguageCase { "OldHebrewCode", "iw_IL", "he", "No Device Connected" },
                                             LanguageCase { "Chinese", "zh_CN.UTF-8", "zh", "设备未连接" }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (StartLanguage, ReadsTheLocaleSettingsInTheirOrder)
{
    struct Case
    {
        std::map<std::string, std::string> environment;
        std::string language;
    };
    // "C", "POSIX" and no setting give English, and an empty LC_ALL counts as not set.
    // LC_MESSAGES, LC_ALL and LANGUAGE each win over LANG. LANGUAGE is a list whose first entry
    // counts, so "ji:de" gives ji, in today's code yi; ":" holds no entry and LANG decides.
    const Case cases[] { { {}, "en" },
                         { { { "LANG", "C" } }, "en" },
                         { { { "LANG", "POSIX" }, { "LC_ALL", "" } }, "en" },
                         { { { "LANG", "fr_FR.UTF-8" }, { "LC_MESSAGES", "ja_JP" } }, "ja" },
                         { { { "LANG", "fr_FR" }, { "LC_ALL", "in_ID.UTF-8" } }, "id" },
                         { { { "LANG", "fr_FR" }, { "LANGUAGE", "ji:de" } }, "yi" },
                         { { { "LANGUAGE", ":" }, { "LANG", "zh-CN" } }, "zh" },
                         { { { "LANG", "de_DE@euro" } }, "de" } };
    for (const auto& c : cases)
    {
        // Stands in for getenv, so the process's environment is not touched. A missing name gives
        // nullopt, a name set to nothing gives an empty string.
        const EnvironmentLookup lookup = [&] (const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find (name);
            return found == c.environment.end() ? std::nullopt : std::optional<std::string> (found->second);
        };
        EXPECT_EQ (systemLanguage (lookup), c.language);
    }
}

TEST_F (AppStart, WithoutAStoredSizeTheWindowOpensAt915By722Centred)
{
    ASSERT_NO_FATAL_FAILURE (start());
    EXPECT_EQ (windows().getSize(), (plugins::WindowSize { 916, 722 }));
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    // Centres are whole pixels, so odd sizes may round away from each other.
    EXPECT_NEAR (window->getBounds().getCentreX(), display->userArea.getCentreX(), 2);
    EXPECT_EQ (window->getName(), "Miravel Mix V1.0.0");
    // The width limits come from the design width 1582: half of it is 791, and 0.7 of it is
    // 1107.4, held as 1107.
    EXPECT_EQ (window->contentConstrainer().getMinimumWidth(), 791);
    EXPECT_EQ (window->contentConstrainer().getMaximumWidth(), 1107);
    EXPECT_NEAR (window->contentConstrainer().getFixedAspectRatio(), 1582.0 / 1204.0, 1e-9);
    EXPECT_NEAR (uiScale, 916.0 / 1582.0, 1e-9);
}

TEST_F (AppStart, AStoredSizeOf1071By843IsTheStartSize)
{
    {
        // The inner scope ends the test's store before the program starts.
        auto store = storeBefore();
        store.setDouble ("window_width", 1071);
        store.setDouble ("window_height", 843);
    }
    ASSERT_NO_FATAL_FAILURE (start());
    EXPECT_EQ (windows().getSize(), (plugins::WindowSize { 1071, 843 }));
}

TEST_F (AppStart, AlwaysOnTopFollowsTheStoredSwitch)
{
    ASSERT_NO_FATAL_FAILURE (start());
    EXPECT_FALSE (buttonStateMap["top"]);
    EXPECT_FALSE (windows().isAlwaysOnTop());

    // The switch is written between two starts, so the second one can only know it from the stored
    // file.
    plugins::PluginRegistry::instance().clear();
    window = nullptr;
    storeBefore().setBool ("isAlwaysOnTop", true);
    ASSERT_NO_FATAL_FAILURE (start());
    EXPECT_TRUE (buttonStateMap["top"]);
    EXPECT_TRUE (windows().isAlwaysOnTop());
}

TEST (ChangeScale2, TheSideThatChangedDecidesAndTheWidthWhenBothDid)
{
    uiScale = 1.0;
    ASSERT_EQ (kWindowSizeW(), 1582.0); // fixed at the first read, as the entry point does
    ASSERT_EQ (kWindowSizeH(), 1204.0);
    // changeScale2 compares with this remembered size. From an empty one both sides count as
    // changed, so the width decides: 1000 / 1582, about 0.632.
    oldSize() = {};
    EXPECT_DOUBLE_EQ (changeScale2 ({ 1000, 761 }), 1000.0 / 1582.0);
    // Only the height differs from the call before, so it decides: 800 / 1204, about 0.664. The
    // same size again must keep that result and not fall back to the width's 0.632.
    EXPECT_DOUBLE_EQ (changeScale2 ({ 1000, 800 }), 800.0 / 1204.0);
    EXPECT_DOUBLE_EQ (changeScale2 ({ 1000, 800 }), 800.0 / 1204.0); // nothing changed
    EXPECT_DOUBLE_EQ (changeScale2 ({ 1107.4, 842.8 }), 0.7);
    EXPECT_DOUBLE_EQ (changeScale2 ({ 791, 602 }), 0.5);
    // NaN equals nothing, so the height counts as changed, but so does the width (791 to 900),
    // which decides and keeps NaN out of the scale.
    EXPECT_DOUBLE_EQ (changeScale2 ({ 900, std::nan ("") }), 900.0 / 1582.0);
    // A remembered NaN would make the height look changed at the next call.
    oldSize() = {};
}

TEST_F (AppStart, ABurstOfResizesStoresOneSizeHalfASecondAfterTheLast)
{
    ASSERT_NO_FATAL_FAILURE (start());
    // Lets a store set off by the start itself come first, so that it is not counted below.
    pumpFor (600ms);
    const juce::String stored = juce::String::fromUTF8 ("窗口大小发生变化，执行操作");
    const auto before = console.count (stored);
    // Ten steps of 100 ms last a second, twice the delay, so a delay that did not begin again at
    // each resize would store during the burst.
    for (int step = 0; step < 10; ++step)
    {
        windows().setSize ({ 900.0 + step * 10.0, 700.0 }, false);
        pumpFor (100ms);
    }
    EXPECT_EQ (console.count (stored), before);
    ASSERT_TRUE (pumpUntil ([&] { return console.count (stored) > before; }, 2s));
    // Time for a wrong second store to show up.
    pumpFor (200ms);
    EXPECT_EQ (console.count (stored), before + 1);
    // Compared with the size the window really has, not with the 990 by 700 asked for last.
    EXPECT_EQ (prefs->getDouble ("window_width"), windows().getSize().width);
    EXPECT_EQ (prefs->getDouble ("window_height"), windows().getSize().height);
}

TEST_F (AppStart, MaximisingStores1071By843)
{
    ASSERT_NO_FATAL_FAILURE (start());
    window->setMaximised (true);
    // The stored size is this fixed one, not that of the maximised window.
    ASSERT_TRUE (pumpUntil ([&] { return prefs->getDouble ("window_width") == 1071.0; }, 3s));
    EXPECT_EQ (prefs->getDouble ("window_height"), 843.0);
}

TEST_F (AppStart, ACloseRequestShowsTheLoadingDialogForASecondThenClosesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE (start());
    bool closed = false;
    window->onClosed = [&] { closed = true; };
    const auto requested = juce::Time::getMillisecondCounterHiRes();
    windows().close();
    // Nothing is pumped since close(), so the dialog must be pushed within the call itself.
    EXPECT_EQ (application().navigator().routeCount(), 1u);
    windows().close(); // a second request while closing changes nothing
    EXPECT_EQ (application().navigator().routeCount(), 1u);
    ASSERT_TRUE (pumpUntil ([&] { return closed; }, 3s));
    // 50 ms less than the second, as slack for the timer.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - requested, 950.0);
    EXPECT_EQ (application().navigator().routeCount(), 0u);
    EXPECT_FALSE (windows().isPreventClose());
}
