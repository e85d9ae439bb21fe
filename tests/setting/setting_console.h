// The console of a connected emulated mixer with the settings menu at hand: taps on the menu
// button, the entries (where the menu draws them) and the display settings, and the runner's URL
// launcher with a recording process starter in place of xdg-open.
#pragma once

#include "connected_console.h"
#include "pages/setting/setting.h"
#include "pages/setting/settings_dialog.h"
#include "plugins/xdg_url_launcher.h"
#include "resource/messages.h"
#include "runtime/plugins/plugin_registry.h"
#include "utils/ServiceLocator.h"

namespace testing_support
{
class SettingConsole : public ConnectedConsole
{
protected:
    void SetUp() override
    {
        ConnectedConsole::SetUp();
        ServiceLocator::setupLocator();
        plugins::PluginRegistry::instance().registrarFor (plugins::UrlLauncher::pluginName)
            .publish<plugins::UrlLauncher> (std::make_shared<runner::XdgUrlLauncher> ([this] (const juce::StringArray& arguments) {
                started.push_back (arguments);
                return startSucceeds;
            }));
    }

    void TearDown() override
    {
        plugins::PluginRegistry::instance().clear();
        translations().setLocale (runtime::Locale { "en", "US" });
        ConnectedConsole::TearDown();
    }

    Setting& setting() { return console().setting; }

    void tapMenuButton()
    {
        auto& button = setting().menuButton();
        window->click (button, button.getLocalBounds().toFloat().getCentre());
    }

    // A tap on a point of the window's content (the navigator's coordinates).
    void tapAt (juce::Point<float> p) { window->click (host(), p); }

    // The centre of an entry of the open menu or submenu.
    juce::Point<float> entryCentre (MenuPanel& panel, setting_menu::Entry entry)
    {
        return panel.cellOf (entry).getCentre();
    }

    void pressEntry (setting_menu::Entry entry)
    {
        const bool inHelp = entry == setting_menu::Entry::read || entry == setting_menu::Entry::feedback;
        auto* panel = inHelp ? setting().submenu() : setting().menu();
        ASSERT_NE (panel, nullptr) << "no menu open";
        window->click (*panel, entryCentre (*panel, entry));
    }

    // Opens the menu and presses Settings; the dialog shown.
    SettingsDialog* openSettings()
    {
        tapMenuButton();
        pressEntry (setting_menu::Entry::settings);
        return dynamic_cast<SettingsDialog*> (host().topRoute());
    }

    // Taps a drop-down, then the entry at `index` of its list.
    void choose (DropMenuWidget& menu, int index)
    {
        window->click (menu, menu.getLocalBounds().toFloat().getCentre());
        auto* list = menu.getPopup();
        ASSERT_NE (list, nullptr) << "the list did not open";
        std::vector<CustomPopupMenuItem*> entries;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c) {
            if (auto* e = dynamic_cast<CustomPopupMenuItem*> (&c))
                entries.push_back (e);
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (*list);
        ASSERT_LT (static_cast<size_t> (index), entries.size());
        auto& entry = *entries[static_cast<size_t> (index)];
        // the list is shorter than its entries at small scales: the wheel brings the entry into view
        const auto centre = entry.getLocalBounds().toFloat().getCentre();
        for (int turn = 0; turn < 8 && ! list->getLocalBounds().toFloat().contains (list->getLocalPoint (&entry, centre)); ++turn)
            window->wheel (*list, list->getLocalBounds().toFloat().getCentre(), CustomPopupMenuItem::entryHeight);
        window->click (entry, centre);
    }

    std::vector<juce::StringArray> started;
    bool startSucceeds = true;
};
} // namespace testing_support
