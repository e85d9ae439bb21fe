// The settings menu on the console: the button and its open flag, the menu and its Help submenu
// inside the window, hover highlights, the entries' presses, the help links by language and a
// launcher that refuses.
#include "setting_console.h"

#include <gtest/gtest.h>

#include "pages/setting/firmware_update.h"
#include "pages/setting/triangle_painter.h"
#include "utils/component_layout.h"

namespace
{
using setting_menu::Entry;
using testing_support::pumpUntil;

class SettingMenu : public testing_support::SettingConsole
{
protected:
    // The menu's pointer in the navigator's coordinates.
    juce::Rectangle<float> pointerInHost()
    {
        auto& menu = *setting().menu();
        const auto path = TrianglePainter::path (setting_menu::pointerOrigin (menu.layout().pointer), uiScale);
        return host().getLocalArea (&menu, path.getBounds());
    }

    juce::Rectangle<float> buttonInHost()
    {
        auto& button = setting().menuButton();
        return host().getLocalArea (&button, button.getLocalBounds().toFloat());
    }

    // Whether the inner box of `entry` is drawn lit (its left end, where no text is).
    bool isLit (Entry entry)
    {
        auto& menu = *setting().menu();
        const auto image = testing_support::snapshot (menu);
        const auto panel = menu.layout();
        const auto i = static_cast<size_t> (std::find (setting_menu::mainEntries().begin(), setting_menu::mainEntries().end(), entry)
                                            - setting_menu::mainEntries().begin());
        const auto probe = panel.inner[i].withWidth (4).withSizeKeepingCentre (4, 4).translated (6, 0).toNearestInt();
        return testing_support::hasColourNear (image, probe, juce::Colour (MenuPanel::highlightColour), 3);
    }
};
} // namespace

TEST_F (SettingMenu, OpensAboveTheButtonPointingAtItAndATapOutsideClosesItAndClearsTheFlag)
{
    EXPECT_FALSE (setting().isOpen());
    tapMenuButton();
    ASSERT_NE (setting().menu(), nullptr);
    EXPECT_TRUE (setting().isOpen());
    EXPECT_EQ (host().topRoute(), setting().menu());

    // above the button, inside the window, its pointer's tip over the button
    const auto menu = setting().menu()->getBoundsInParent().toFloat();
    const auto button = buttonInHost();
    EXPECT_TRUE (host().getLocalBounds().toFloat().contains (menu));
    EXPECT_LT (menu.getBottom(), button.getBottom());
    const auto tip = pointerInHost();
    EXPECT_GT (tip.getCentreX(), button.getX());
    EXPECT_LT (tip.getCentreX(), button.getRight());
    EXPECT_NEAR (tip.getBottom(), button.getY(), 3.0);

    // a tap outside closes it and clears the flag, so the next tap on the button opens it again
    tapAt ({ 20, 20 });
    EXPECT_EQ (setting().menu(), nullptr);
    EXPECT_FALSE (setting().isOpen());
    EXPECT_EQ (host().routeCount(), 0u);
    tapMenuButton();
    ASSERT_NE (setting().menu(), nullptr);
    EXPECT_TRUE (setting().isOpen());

    // the button under the open menu: the tap closes the menu
    tapAt (button.getCentre());
    EXPECT_EQ (setting().menu(), nullptr);
    EXPECT_FALSE (setting().isOpen());
    EXPECT_EQ (consoleLines.countStartingWith ("======"), 0);
}

TEST_F (SettingMenu, AnEntryIsLitWhileThePointerIsOverItAndItsPressClearsTheHighlight)
{
    tapMenuButton();
    ASSERT_NE (setting().menu(), nullptr);
    auto& menu = *setting().menu();
    EXPECT_FALSE (isLit (Entry::firmware));

    window->moveTo (menu, entryCentre (menu, Entry::firmware));
    EXPECT_TRUE (setting().isHovered ("firmware"));
    EXPECT_TRUE (isLit (Entry::firmware));
    EXPECT_FALSE (isLit (Entry::settings));

    window->moveTo (menu, entryCentre (menu, Entry::settings));
    EXPECT_FALSE (setting().isHovered ("firmware"));
    EXPECT_TRUE (setting().isHovered ("settings"));
    EXPECT_TRUE (isLit (Entry::settings));
    EXPECT_FALSE (isLit (Entry::firmware));

    // leaving the menu clears it
    window->moveTo (host(), { 20, 20 });
    EXPECT_FALSE (setting().isHovered ("settings"));

    // the press: the highlight cleared, the menu closed, the dialog open
    window->moveTo (menu, entryCentre (menu, Entry::settings));
    pressEntry (Entry::settings);
    EXPECT_FALSE (setting().isHovered ("settings"));
    EXPECT_FALSE (setting().isOpen());
    EXPECT_EQ (setting().menu(), nullptr);
    EXPECT_NE (dynamic_cast<SettingsDialog*> (host().topRoute()), nullptr);
    EXPECT_EQ (consoleLines.count ("======settings=========="), 1);

    // after the dialog, the menu opens at the first tap, nothing lit
    dynamic_cast<SettingsDialog*> (host().topRoute())->close();
    tapMenuButton();
    ASSERT_NE (setting().menu(), nullptr);
    for (auto entry : setting_menu::mainEntries())
        EXPECT_FALSE (isLit (entry)) << setting_menu::hoverName (entry);

    // pointing at Firmware Update and pressing it: the highlight cleared, the firmware dialog open
    window->moveTo (*setting().menu(), entryCentre (*setting().menu(), Entry::firmware));
    EXPECT_TRUE (isLit (Entry::firmware));
    pressEntry (Entry::firmware);
    EXPECT_FALSE (setting().isHovered ("firmware"));
    EXPECT_FALSE (setting().isOpen());
    EXPECT_EQ (setting().menu(), nullptr);
    auto* firmware = dynamic_cast<FirmwareUpdate*> (host().topRoute());
    ASSERT_NE (firmware, nullptr);
    EXPECT_TRUE (firmware->chosenPath().isEmpty());
    EXPECT_EQ (consoleLines.count ("======Firmware Update========="), 1);

    // a tap outside it closes it; the menu opens at the next tap
    tapAt ({ 5, 5 });
    EXPECT_EQ (host().routeCount(), 0u);
    tapMenuButton();
    EXPECT_NE (setting().menu(), nullptr);
}

TEST_F (SettingMenu, HelpOpensItsSubmenuBesideTheMenuAndTapsOutsideItCloseWhatTheyShould)
{
    tapMenuButton();
    pressEntry (Entry::help);
    ASSERT_NE (setting().submenu(), nullptr);
    EXPECT_TRUE (setting().isOpen());
    const auto menu = setting().menu()->getBoundsInParent();
    const auto submenu = setting().submenu()->getBoundsInParent();
    EXPECT_TRUE (host().getLocalBounds().contains (submenu));
    EXPECT_LE (submenu.getRight(), menu.getX() + 11); // to the left, overlapping by 10 pixels at most
    EXPECT_NEAR (submenu.getY(), menu.getY() + setting().menu()->cellOf (Entry::help).getY() - 7, 1.0);

    // hover in the submenu
    window->moveTo (*setting().submenu(), entryCentre (*setting().submenu(), Entry::feedback));
    EXPECT_TRUE (setting().isHovered ("feedback"));

    // Help again closes the submenu only
    window->click (*setting().menu(), entryCentre (*setting().menu(), Entry::help));
    EXPECT_EQ (setting().submenu(), nullptr);
    ASSERT_NE (setting().menu(), nullptr);
    EXPECT_FALSE (setting().isHovered ("feedback"));

    // with the submenu open, a tap on another entry of the menu presses it
    pressEntry (Entry::help);
    ASSERT_NE (setting().submenu(), nullptr);
    window->click (*setting().menu(), entryCentre (*setting().menu(), Entry::settings));
    EXPECT_EQ (setting().menu(), nullptr);
    EXPECT_EQ (setting().submenu(), nullptr);
    EXPECT_NE (dynamic_cast<SettingsDialog*> (host().topRoute()), nullptr);
    host().popAll();

    // a tap beside both closes everything and clears the flag
    tapMenuButton();
    pressEntry (Entry::help);
    ASSERT_NE (setting().submenu(), nullptr);
    tapAt ({ 20, 20 });
    EXPECT_EQ (setting().menu(), nullptr);
    EXPECT_EQ (setting().submenu(), nullptr);
    EXPECT_FALSE (setting().isOpen());
    EXPECT_EQ (host().routeCount(), 0u);
}

TEST_F (SettingMenu, WhileTheHelpSubmenuIsOpenTheMenusEntriesStillLightUnderThePointer)
{
    tapMenuButton();
    pressEntry (Entry::help);
    ASSERT_NE (setting().submenu(), nullptr);
    auto& menu = *setting().menu();
    ASSERT_NE (host().topRoute(), &menu); // the submenu's route lies over the menu

    for (const auto entry : { Entry::settings, Entry::firmware, Entry::about, Entry::help })
    {
        window->moveTo (menu, entryCentre (menu, entry));
        for (const auto other : setting_menu::mainEntries())
        {
            EXPECT_EQ (setting().isHovered (setting_menu::hoverName (other)), other == entry)
                << "over " << setting_menu::hoverName (entry) << ": " << setting_menu::hoverName (other);
            EXPECT_EQ (isLit (other), other == entry)
                << "over " << setting_menu::hoverName (entry) << ": " << setting_menu::hoverName (other);
        }
    }

    // into the submenu and beside both: nothing of the menu lit
    window->moveTo (*setting().submenu(), entryCentre (*setting().submenu(), Entry::read));
    EXPECT_TRUE (setting().isHovered ("read"));
    EXPECT_FALSE (setting().isHovered ("help"));
    window->moveTo (menu, entryCentre (menu, Entry::about));
    EXPECT_FALSE (setting().isHovered ("read"));
    EXPECT_TRUE (isLit (Entry::about));
    window->moveTo (host(), { 20, 20 });
    for (const auto entry : setting_menu::mainEntries())
        EXPECT_FALSE (isLit (entry)) << setting_menu::hoverName (entry);
    EXPECT_NE (setting().submenu(), nullptr); // pointing closes nothing
}

TEST_F (SettingMenu, ManualAboutAndFeedbackOpenThePagesOfTheInterfaceLanguage)
{
    struct Case
    {
        runtime::Locale locale;
        Entry entry;
        const char* url;
        const char* line;
    };
    const Case cases[] {
        { { "en", "US" }, Entry::read, MIRAVEL_MANUAL_URL_EN, "======Read Manual==========" },
        { { "zh", "CN" }, Entry::read, MIRAVEL_MANUAL_URL_ZH, "======Read Manual==========" },
        { { "de", "" }, Entry::read, MIRAVEL_MANUAL_URL_EN, "======Read Manual==========" },
        { { "en", "US" }, Entry::about, MIRAVEL_ABOUT_URL_EN, "======About==========" },
        { { "zh", "" }, Entry::about, MIRAVEL_ABOUT_URL_ZH, "======About==========" },
        { { "de", "" }, Entry::about, MIRAVEL_ABOUT_URL_EN, "======About==========" },
        { { "zh", "CN" }, Entry::feedback, "mailto:" MIRAVEL_SUPPORT_EMAIL, "======Feedback==========" },
        { { "en", "US" }, Entry::feedback, "mailto:" MIRAVEL_SUPPORT_EMAIL, "======Feedback==========" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.locale.name() + " " + setting_menu::hoverName (c.entry));
        translations().setLocale (c.locale);
        started.clear();
        consoleLines.clear();
        tapMenuButton();
        if (c.entry != Entry::about)
            pressEntry (Entry::help);
        pressEntry (c.entry);
        ASSERT_EQ (started.size(), 1u);
        EXPECT_EQ (started.front(), juce::StringArray ("xdg-open", c.url));
        EXPECT_EQ (consoleLines.count (c.line), 1);
        EXPECT_EQ (host().routeCount(), 0u);
        EXPECT_FALSE (setting().isOpen());
    }
}

TEST_F (SettingMenu, ALauncherThatRefusesWritesTheErrorAndTheMenuStaysUsable)
{
    startSucceeds = false; // xdg-open cannot be started
    for (auto entry : { Entry::read, Entry::about, Entry::feedback })
    {
        tapMenuButton();
        if (entry != Entry::about)
            pressEntry (Entry::help);
        pressEntry (entry);
    }
    EXPECT_EQ (started.size(), 3u);
    EXPECT_EQ (consoleLines.count ("Unable to launch url:" MIRAVEL_MANUAL_URL_EN), 1);
    EXPECT_EQ (consoleLines.count ("Unable to launch url:" MIRAVEL_ABOUT_URL_EN), 1);
    EXPECT_EQ (consoleLines.count ("Unable to launch url:mailto:" MIRAVEL_SUPPORT_EMAIL), 1);

    // no launcher at all: the same error
    plugins::PluginRegistry::instance().clear();
    tapMenuButton();
    pressEntry (Entry::about);
    EXPECT_EQ (consoleLines.count ("Unable to launch url:" MIRAVEL_ABOUT_URL_EN), 2);

    tapMenuButton();
    ASSERT_NE (setting().menu(), nullptr);
    pressEntry (Entry::settings);
    EXPECT_NE (dynamic_cast<SettingsDialog*> (host().topRoute()), nullptr);
}

TEST_F (SettingMenu, ADeviceLossClosesTheMenuAndItsDialogAndTheNextConsoleStartsClosed)
{
    ASSERT_NE (openSettings(), nullptr);
    tapMenuButton(); // under the dialog: the tap belongs to the dialog's barrier and closes it
    EXPECT_EQ (host().routeCount(), 0u);

    tapMenuButton();
    pressEntry (Entry::help);
    ASSERT_EQ (host().routeCount(), 2u);
    deck->unplug();
    ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::notConnected; }));
    EXPECT_EQ (host().routeCount(), 0u);
    EXPECT_FALSE (setting().isOpen());

    deck->plug();
    ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::connected; }));
    settle();
    tapMenuButton();
    EXPECT_NE (setting().menu(), nullptr);
    EXPECT_TRUE (setting().isOpen());
}

TEST_F (SettingMenu, EveryControlOfTheMenuAndTheDisplaySettingsIsNamedWhereItIsDrawn)
{
    const auto idsShown = [this] {
        juce::StringArray ids;
        for (const auto& target : collectLayout (app->root()))
            if (target.id.startsWith ("menu.") || target.id.startsWith ("settings."))
                ids.add (target.id);
        ids.sort (false);
        return ids;
    };
    EXPECT_EQ (idsShown(), juce::StringArray ("menu.button"));

    tapMenuButton();
    pressEntry (Entry::help);
    EXPECT_EQ (idsShown(), juce::StringArray ("menu.about", "menu.button", "menu.firmware", "menu.help", "menu.help.feedback",
                                              "menu.help.manual", "menu.settings"));
    // each where the panel draws it: a tap at its centre presses that entry
    const auto about = findLayoutTarget (app->root(), "menu.about");
    ASSERT_TRUE (about.has_value());
    tapAt (about->bounds.toFloat().getCentre());
    EXPECT_EQ (consoleLines.count ("======About=========="), 1);

    ASSERT_NE (openSettings(), nullptr);
    EXPECT_EQ (idsShown(), juce::StringArray ("menu.button", "settings.clip", "settings.close", "settings.language", "settings.top"));
    const auto clip = findLayoutTarget (app->root(), "settings.clip");
    ASSERT_TRUE (clip.has_value());
    tapAt (clip->bounds.toFloat().getCentre());
    const auto first = findLayoutTarget (app->root(), "settings.clip.item.0");
    ASSERT_TRUE (first.has_value());
    tapAt (first->bounds.toFloat().getCentre());
    EXPECT_EQ (preferences.getInt ("clip_time"), std::int64_t (1));
}
