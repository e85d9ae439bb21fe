// The settings dialog on the console: the clip-hold choices, the interface language switching the
// whole window at once and back, and how the dialog closes. Snapshots of the menu and the dialog
// in both languages land under the build tree (tests/setting/snapshots).
#include "setting_console.h"

#include <gtest/gtest.h>

#include "resource/buttonState.h"

namespace
{
using setting_menu::Entry;
using testing_support::differingPixels;
using testing_support::pumpUntil;
using testing_support::savePng;
using testing_support::snapshot;

// Compared with the language menu's label, so this is the text on screen, not the "zh" that the
// preferences hold.
const juce::String chinese = juce::CharPointer_UTF8 ("\xe4\xb8\xad\xe6\x96\x87");
// Start of the console line that a choice prints. Clip choices put a space between it and the
// value, language choices do not, so the two tests build their expected lines differently.
const juce::String chosenLine = juce::CharPointer_UTF8 ("\xe9\x80\x89\xe4\xb8\xad\xe7\x9a\x84value\xe6\x98\xaf:");

// The fixture looks the dialog up on the route stack at every call and keeps no pointer, because
// the tests close the dialog and open another within one test.
class SettingsDialogTest : public testing_support::SettingConsole
{
protected:
    // Needs the settings dialog to be the top route, so callers first assert openSettings() or
    // press the settings entry.
    SettingsDialog& dialog()
    {
        auto* shown = dynamic_cast<SettingsDialog*> (host().topRoute());
        EXPECT_NE (shown, nullptr);
        return *shown;
    }

    // A part of the dialog in the window's coordinates.
    juce::Rectangle<int> inWindow (juce::Rectangle<float> dialogArea)
    {
        return host().getLocalArea (&dialog(), dialogArea).toNearestInt();
    }
};
} // namespace

TEST_F (SettingsDialogTest, EachClipChoiceIsStoredUnderClipTimeAndShownAfterTheRebuild)
{
    ASSERT_NE (openSettings(), nullptr);
    auto* provider = app->models.find<SelectedValueProvider>();
    ASSERT_NE (provider, nullptr);
    // With nothing chosen yet the menu already shows the entry at index 0, which is why the cases
    // below do not begin there.
    EXPECT_EQ (dialog().displaySet().clipMenu().getLabel(), "1s");

    struct Case
    {
        int index;
        std::int64_t value;
        const char* label;
    };
    // The stored value is the menu index plus one: index 1 stores 2 and reads "3.5s". The order 2,
    // 3, 1 makes each choice a real change from the one before, starting from the initial 1, and
    // leaves 1 in place for the last check.
    for (const auto& c : { Case { 1, 2, "3.5s" }, Case { 2, 3, "10s" }, Case { 0, 1, "1s" } })
    {
        SCOPED_TRACE (c.label);
        // Emptied for each case, so the count of exactly one below belongs to this choice alone.
        consoleLines.clear();
        choose (dialog().displaySet().clipMenu(), c.index);
        EXPECT_EQ (preferences.getInt ("clip_time"), c.value);
        EXPECT_EQ (provider->selectedValue(), c.value);
        EXPECT_EQ (dialog().displaySet().clipMenu().getLabel(), c.label);
        EXPECT_EQ (consoleLines.count (chosenLine + " " + juce::String (c.value)), 1);

        // a dialog opened again shows the stored choice
        dialog().close();
        ASSERT_NE (openSettings(), nullptr);
        EXPECT_EQ (dialog().displaySet().clipMenu().getLabel(), c.label);
    }

    // a choice made elsewhere shows at once
    provider->setSelectedValue (2);
    // Nothing runs the message loop between setting the value and reading the label, so the menu
    // has to follow the provider synchronously.
    EXPECT_EQ (dialog().displaySet().clipMenu().getLabel(), "3.5s");
}

TEST_F (SettingsDialogTest, ChineseSwitchesTheWholeWindowAtOnceAndEnglishBringsEveryTextBack)
{
    tapMenuButton();
    ASSERT_NE (setting().menu(), nullptr);
    // Taken before the settings entry is pressed, while the menu is still open; it is the
    // reference for the Chinese menu further down.
    const auto menuEnglish = snapshot (*setting().menu());
    savePng (menuEnglish, "setting", "menu_en");
    pressEntry (Entry::settings);
    // Serves twice: as the reference for the areas that must differ in Chinese, and for the
    // closing comparison that allows no differing pixel.
    const auto english = snapshot (app->root());
    savePng (english, "setting", "settings_en");
    const auto layout = SettingsDialog::layoutFor (dialog().getLocalBounds().toFloat());
    const auto labels = DisplaySet::layoutFor (0);
    auto& display = dialog().displaySet();
    EXPECT_EQ (display.languageMenu().getLabel(), "English");

    // Index 1 prints 2 and index 0 prints 1, the same index-plus-one rule as the clip menu.
    choose (display.languageMenu(), 1);
    EXPECT_EQ (translations().locale(), (runtime::Locale { "zh", "CN" }));
    EXPECT_EQ (preferences.getString ("language_code"), juce::String ("zh"));
    EXPECT_EQ (display.languageMenu().getLabel(), chinese);
    EXPECT_EQ (consoleLines.count (chosenLine + "2"), 1);

    // at once: no rebuild, no message loop in between
    const auto chineseShot = snapshot (app->root());
    savePng (chineseShot, "setting", "settings_zh");
    // Each text is compared in its own area, so one that stayed in English fails here even if
    // everything around it changed.
    EXPECT_GT (differingPixels (english, chineseShot, inWindow (layout.title)), 50);
    EXPECT_GT (differingPixels (english, chineseShot, inWindow (layout.sectionTitle)), 50);
    // These label areas are relative to the display set, not to the dialog, so inWindow() would
    // misplace them.
    const auto displayTop = host().getLocalArea (&display, labels.topLabel).toNearestInt();
    const auto displayLanguage = host().getLocalArea (&display, labels.languageLabel).toNearestInt();
    EXPECT_GT (differingPixels (english, chineseShot, displayTop), 20);
    EXPECT_GT (differingPixels (english, chineseShot, displayLanguage), 20);

    // the menu in Chinese
    dialog().close();
    tapMenuButton();
    ASSERT_NE (setting().menu(), nullptr);
    const auto menuChinese = snapshot (*setting().menu());
    savePng (menuChinese, "setting", "menu_zh");
    EXPECT_GT (differingPixels (menuEnglish, menuChinese, menuEnglish.getBounds()), 200);
    pressEntry (Entry::help);
    savePng (snapshot (app->root()), "setting", "menu_help_zh");
    tapAt ({ 20, 20 });

    // and back: every pixel as it was in English
    ASSERT_NE (openSettings(), nullptr);
    EXPECT_EQ (dialog().displaySet().languageMenu().getLabel(), chinese);
    choose (dialog().displaySet().languageMenu(), 0);
    EXPECT_EQ (translations().locale(), (runtime::Locale { "en", "US" }));
    EXPECT_EQ (preferences.getString ("language_code"), juce::String ("en"));
    EXPECT_EQ (consoleLines.count (chosenLine + "1"), 1);
    // Covers the whole window, so a text left in Chinese anywhere fails, as does any other lasting
    // trace of the switch.
    EXPECT_EQ (differingPixels (english, snapshot (app->root()), english.getBounds()), 0);
}

TEST_F (SettingsDialogTest, ATapOutsideThePanelClosesItLikeItsCloseButton)
{
    ASSERT_NE (openSettings(), nullptr);
    const auto layout = SettingsDialog::layoutFor (dialog().getLocalBounds().toFloat());

    // inside the panel, away from its controls: it stays
    tapAt (host().getLocalPoint (&dialog(), layout.panel.getTopLeft() + juce::Point<float> (8, 8)));
    EXPECT_NE (dynamic_cast<SettingsDialog*> (host().topRoute()), nullptr);

    // The tap lands 10 units beyond the corner in both directions: a panel ending at (600, 400) is
    // tapped at (610, 410), converted to the host's coordinates.
    tapAt (host().getLocalPoint (&dialog(), layout.panel.getBottomRight() + juce::Point<float> (10, 10)));
    // Zero routes means that the menu which led to the dialog is gone too.
    EXPECT_EQ (host().routeCount(), 0u);

    ASSERT_NE (openSettings(), nullptr);
    window->click (dialog().closeButton(), dialog().closeButton().getLocalBounds().toFloat().getCentre());
    EXPECT_EQ (host().routeCount(), 0u);

    // nothing was changed on the way
    EXPECT_FALSE (preferences.containsKey ("clip_time"));
    // Asks for the key and not its value, because writing a default back on closing would leave
    // the value looking untouched.
    EXPECT_FALSE (preferences.containsKey ("isAlwaysOnTop"));
    EXPECT_FALSE (buttonStateMap["top"]);
}

TEST_F (SettingsDialogTest, ANewScaleLaysTheOpenMenuAndTheOpenDialogOutAgain)
{
    tapMenuButton();
    ASSERT_NE (setting().menu(), nullptr);
    uiScale = 0.6;
    page->relayout();
    auto& button = setting().menuButton();
    // Measured after the relayout, since the button that the menu hangs from is itself laid out at
    // the new scale.
    const auto anchor = host().getLocalArea (&button, button.getLocalBounds().toFloat());
    EXPECT_EQ (setting().menu()->getBoundsInParent(), setting_menu::menuArea (anchor, 0.6).toNearestInt());
    pressEntry (Entry::settings);

    // Differs from the 0.6 at which the dialog was opened; with the same scale a dialog that
    // ignored the relayout would pass.
    uiScale = 0.55;
    page->relayout();
    const auto layout = SettingsDialog::layoutFor (dialog().getLocalBounds().toFloat());
    EXPECT_EQ (dialog().closeButton().getBoundsInParent(), layout.closeButton.toNearestInt());
    EXPECT_EQ (dialog().displaySet().getBoundsInParent(), layout.displaySet.toNearestInt());
    const auto rows = DisplaySet::layoutFor (0);
    EXPECT_EQ (dialog().displaySet().topLamp().getBoundsInParent(), rows.lamp.toNearestInt());
    // uiScale is a global that outlives the test, so the fixture's scale is put back.
    uiScale = scale;
}
