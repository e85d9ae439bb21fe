/*
 * Opens the main window on a real X11 desktop and checks the start-up around it. The entry point
 * passed to openMainWindow notes what the registry holds at that moment, and the assertions run
 * after it returns. Window geometry is compared first with the description and then with what the
 * desktop reports. A second test closes a window that has no plugins behind it.
 */
#include "app_delegate.h"
#include "runtime/plugins/display_query.h"
#include "runtime/plugins/plugin_registry.h"
#include "runtime/plugins/preferences_store.h"
#include "runtime/plugins/url_launcher.h"
#include "runtime/plugins/window_manager.h"

#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace
{
const juce::StringArray pluginOrder { "DisplayQueryPlugin", "PreferencesStorePlugin", "UrlLauncherPlugin", "WindowManagerPlugin" };

class ScopedConfigHome
{
public:
    // The folder member is initialised before this body runs, so its name is ready to be exported.
    ScopedConfigHome() { setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1); }
    ~ScopedConfigHome()
    {
        unsetenv ("XDG_CONFIG_HOME");
        folder.deleteRecursively();
    }

private:
    juce::File folder = juce::File::createTempFile ("config");
};
} // namespace

// The start-up as the program runs it, with an entry point that records what it finds.
TEST (MainWindow, RegistersThePluginsInOrderBeforeTheEntryPointAndKeepsItsFrame)
{
    // Declared first and so destroyed last: the config folder outlives the window and the plugins.
    ScopedConfigHome config;
    plugins::PluginRegistry registry;
    juce::StringArray registrarsAtEntry, pluginsAtEntry;
    bool allFound = false;
    app::RootView* rootAtEntry = nullptr;

    const auto window = runner::openMainWindow (registry, [&] (app::RootView& root) {
        // Copies taken inside the entry point; checking the registry later would not show that the
        // plugins were there in time.
        registrarsAtEntry = registry.requestedRegistrars();
        pluginsAtEntry = registry.registeredPlugins();
        allFound = registry.find<plugins::DisplayQuery>() != nullptr && registry.find<plugins::PreferencesStore>() != nullptr
                   && registry.find<plugins::UrlLauncher>() != nullptr && registry.find<plugins::WindowManager>() != nullptr;
        rootAtEntry = &root;
    });

    EXPECT_EQ (registrarsAtEntry, pluginOrder);
    EXPECT_EQ (pluginsAtEntry, pluginOrder);
    EXPECT_TRUE (allFound);
    ASSERT_NE (rootAtEntry, nullptr);
    EXPECT_EQ (window->getContentComponent(), rootAtEntry);

    // The frame is the description's, not one fitted to the root view's own size.
    const auto description = runner::mainWindowDescription();
    const auto frame = window->getBounds();
    EXPECT_EQ (frame.getCentre(), juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre());
    EXPECT_EQ (window->contentForFrame (frame).getWidth(), description.contentWidth);
    EXPECT_EQ (window->contentForFrame (frame).getHeight(), description.contentHeight);
    // The root view's bounds are relative to the window, so the frame is moved to the origin
    // before its content area is worked out.
    EXPECT_EQ (rootAtEntry->getBounds(), window->contentForFrame (frame.withZeroOrigin()));
    // Guards the checks above: at its default width, the root view could not show which of the two
    // sizes won.
    EXPECT_NE (rootAtEntry->getWidth(), app::RootView::defaultWidth);
    EXPECT_EQ (window->getName(), description.title);
    EXPECT_FALSE (window->isUsingNativeTitleBar());

    // ...and the desktop shows it there.
    const auto id = x11_tools::windowId (*window);
    ASSERT_NE (id, 0u);
    // The X server and window manager place the window in their own time, so the frame is polled
    // for up to five seconds.
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return x11_tools::screenFrame (id) == frame; }, 5s))
        << x11_tools::screenFrame (id).toString() << " instead of " << frame.toString();
    EXPECT_EQ (x11_tools::run ({ "xprop", "-id", juce::String (id), "WM_NAME" }).trim(), "WM_NAME(UTF8_STRING) = \"Miravel Mix\"");

    // Cleared while the window still exists; left to the end of the scope, the window would be
    // destroyed before the registry.
    registry.clear();
}

TEST (MainWindow, ClosingItIsReportedOnce)
{
    // Left empty on purpose, so no window manager plugin can take over the close button.
    plugins::PluginRegistry registry;
    runner::MainUiWindow window (runner::mainWindowDescription(), registry);
    int closed = 0;
    window.onClosed = [&] { ++closed; };
    window.setVisible (true);

    window.closeButtonPressed(); // no window manager bound: the window closes
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closed, 1);
}
