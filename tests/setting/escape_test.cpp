// The Escape key on the console of a connected emulated mixer: it closes the top route whatever has
// the keyboard focus (also none), the file picker as its Cancel does, and never a loading dialog.
#include "setting_console.h"

#include <gtest/gtest.h>

#include "pages/setting/firmware_update.h"
#include "widgets/dialog_helper.h"
#include "widgets/file_picker_dialog.h"
#include "widgets/qz_loading.h"

namespace
{
using setting_menu::Entry;
using testing_support::pumpUntil;

// Where the keyboard focus is when Escape is pressed.
enum class Focus
{
    asOpened, // as opening the route left it
    nowhere   // no component has it: the key reaches the window itself
};

// Adds the Escape key to the settings console. The helpers work on the navigator's route stack:
// the top route is what Escape should close, and the route count tells whether anything else went
// with it.
class EscapeTest : public testing_support::SettingConsole
{
protected:
    void pressEscape (Focus focus)
    {
        if (focus == Focus::nowhere)
            juce::Component::unfocusAllComponents();
        window->pressKey (juce::KeyPress::escapeKey);
    }

    // The top route as a T, or null when it is of another type or no route is open.
    template <typename T>
    T* top()
    {
        return dynamic_cast<T*> (host().topRoute());
    }

    // Needs a stack without routes, since the tap on the menu button would otherwise land on the
    // open route's barrier. A failed assertion in pressEntry leaves only that helper, so callers
    // check the result for null.
    FirmwareUpdate* openFirmwareDialog()
    {
        tapMenuButton();
        pressEntry (Entry::firmware);
        return top<FirmwareUpdate>();
    }
};

const char* nameOf (Focus f) { return f == Focus::asOpened ? "focus as opened" : "focus nowhere"; }
} // namespace

// Runs the seven routes below once with each focus, fourteen rounds in all. Every round must end
// with no route open, because the next one starts from the bare console.
TEST_F (EscapeTest, ClosesTheTopRouteWhateverHasTheFocus)
{
    struct Route
    {
        const char* what;
        std::function<bool()> open;   // opens the route; whether it showed
        std::function<bool()> closed; // after Escape: whether the route closed and only it
    };
    const Route routes[] = {
        { "drop-down list",
          [this] {
              auto* dialog = openSettings();
              if (dialog == nullptr)
                  return false;
              // The list belongs to the dialog's drop-down, so `closed` asks for both: the dialog
              // still on top and its popup gone.
              auto& clip = dialog->displaySet().clipMenu();
              window->click (clip, clip.getLocalBounds().toFloat().getCentre());
              return clip.getPopup() != nullptr;
          },
          [this] { return top<SettingsDialog>() != nullptr && top<SettingsDialog>()->displaySet().clipMenu().getPopup() == nullptr; } },
        { "settings menu",
          [this] {
              tapMenuButton();
              return setting().menu() != nullptr;
          },
          [this] { return setting().menu() == nullptr && ! setting().isOpen() && host().routeCount() == 0; } },
        { "Help submenu",
          [this] {
              // Two routes are open here, the menu and the submenu over it. The first Escape takes
              // the count from 2 to 1, the second closes the menu.
              tapMenuButton();
              pressEntry (Entry::help);
              return setting().submenu() != nullptr;
          },
          [this] { return setting().submenu() == nullptr && setting().menu() != nullptr && host().routeCount() == 1; } },
        { "settings dialog", [this] { return openSettings() != nullptr; }, [this] { return host().routeCount() == 0; } },
        { "Reset dialog",
          [this] {
              auto& reset = console().insertEffect.resetButton();
              window->click (reset, reset.getLocalBounds().toFloat().getCentre());
              return top<MyDialog>() != nullptr;
          },
          [this] { return console().insertEffect.resetDialog() == nullptr && host().routeCount() == 0; } },
        { "firmware dialog", [this] { return openFirmwareDialog() != nullptr; }, [this] { return host().routeCount() == 0; } },
        { "file picker (as its Cancel: the pick's loading dialog closes too)",
          [this] {
              auto* dialog = openFirmwareDialog();
              if (dialog == nullptr)
                  return false;
              // Three routes: the firmware dialog, the pick's loading dialog and the picker on
              // top. One Escape must take the count from 3 to 1, as a loading dialog left behind
              // would ignore the second Escape.
              window->click (dialog->fileButton(), dialog->fileButton().getLocalBounds().toFloat().getCentre());
              return top<FilePickerDialog>() != nullptr && host().routeCount() == 3;
          },
          [this] {
              auto* dialog = top<FirmwareUpdate>();
              return dialog != nullptr && host().routeCount() == 1 && dialog->chosenPath().isEmpty();
          } },
    };

    for (const auto focus : { Focus::asOpened, Focus::nowhere })
        for (const auto& route : routes)
        {
            // Taken before the route opens, so the check at the end of the round covers the
            // opening and both key presses.
            const auto from = mark();
            // Ends the whole test, as later rounds would tap on a console in an unknown state.
            ASSERT_TRUE (route.open()) << route.what;
            pressEscape (focus);
            EXPECT_TRUE (pumpUntil (route.closed, std::chrono::milliseconds (1000))) << route.what << ", " << nameOf (focus);
            // a second Escape closes the next route down, if any
            pressEscape (focus);
            EXPECT_TRUE (pumpUntil ([this] { return host().routeCount() == 0; }, std::chrono::milliseconds (1000)))
                << route.what << ", " << nameOf (focus);
            EXPECT_TRUE (writesSince (from).empty()) << route.what;
        }
}

// Picking an entry closes the list that was opened last, and Escape must then still reach the
// dialog, wherever the choice left the focus.
TEST_F (EscapeTest, AfterAChoiceInAListClosesTheSettingsDialog)
{
    for (const auto focus : { Focus::asOpened, Focus::nowhere })
        for (const int choice : { 1, 2 }) // a clip-hold time; the other language
        {
            auto* dialog = openSettings();
            ASSERT_NE (dialog, nullptr);
            auto& menu = choice == 1 ? dialog->displaySet().clipMenu() : dialog->displaySet().languageMenu();
            // Index 1 is the second entry of either list.
            choose (menu, 1);
            ASSERT_EQ (top<SettingsDialog>(), dialog) << "the list closed, the dialog stayed";
            pressEscape (focus);
            // No pumping here: the dialog must be gone by the time the key press returns.
            EXPECT_EQ (host().routeCount(), 0u) << nameOf (focus) << " after choice " << choice;
            // Clears what a failed expectation left open, then undoes the language choice, so each
            // of the four rounds starts alike.
            host().popAll();
            translations().setLocale (runtime::Locale { "en", "US" });
        }
}

TEST_F (EscapeTest, LeavesALoadingDialogOpen)
{
    auto* dialog = openSettings();
    ASSERT_NE (dialog, nullptr);
    // `show` takes ownership, and the raw pointer is good only while the dialog is open.
    auto* loading = LoadingDialog::show (std::make_unique<LoadingDialog> ("", 180.0f, 300.0f), &console());
    ASSERT_NE (loading, nullptr);
    for (const auto focus : { Focus::asOpened, Focus::nowhere })
    {
        pressEscape (focus);
        // Gives a close that comes late through the message loop time to show.
        testing_support::pumpFor (std::chrono::milliseconds (50));
        EXPECT_EQ (host().topRoute(), loading) << nameOf (focus);
        EXPECT_EQ (host().routeCount(), 2u) << nameOf (focus) << ": the dialog under it stays too";
    }
    // once it closes, the dialog under it has the keys again
    loading->close();
    // The last round left the focus nowhere and nothing is clicked since, so the settings dialog
    // must get the key without help from the test.
    pressEscape (Focus::asOpened);
    EXPECT_EQ (host().routeCount(), 0u);
}
