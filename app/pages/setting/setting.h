#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

#include "pages/connect/console/console_section.h"
#include "pages/setting/menu_panel.h"
#include "widgets/image_switch.h"

namespace runtime
{
class OverlayHost;
}

// The settings menu at the bottom right of the console: a box with the menu button, which opens
// the menu (Settings, Firmware Update, Help with its submenu Read Manual and Feedback, About) as
// routes of the window's navigator, above the button. The button keeps its own open flag: a tap
// flips it and opens or closes the menu; a tap outside the open menu closes it and clears the
// flag, as an entry's press does. An entry is lit while the pointer is over it. Settings opens
// the display settings, Firmware Update the firmware dialog, Read Manual and About the maker's
// pages for the interface language, Feedback the support e-mail.
//
// Made once with the console and kept; the console's start for a new connection closes the menu
// and the dialogs it opened. Message thread only.
class Setting : public ConsoleSection, private MenuPanel::Owner
{
public:
    static constexpr const char* buttonImage = "assets/images/btn_menu.png";

    Setting();
    ~Setting() override;

    bool isOpen() const noexcept { return open; }
    // The hover flag of an entry ("settings", "firmware", "help", "about", "read", "feedback").
    bool isHovered (const juce::String& name) const;

    ImageSwitch& menuButton() noexcept { return button; }
    // The open menu and submenu, or nullptr.
    MenuPanel* menu() const noexcept { return menuPanel.getComponent(); }
    MenuPanel* submenu() const noexcept { return submenuPanel.getComponent(); }

    void consoleShown() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    class SubmenuBarrier;

    void buttonTapped();
    void openMenu();
    void closeMenu();
    void menuClosed();
    void openSubmenu();
    void closeSubmenu();
    void placeMenus();
    void clearHover();

    bool isHighlighted (setting_menu::Entry entry) const override;
    void hoverChanged (setting_menu::Entry entry, bool over) override;
    void entryPressed (setting_menu::Entry entry) override;
    void runEntry (setting_menu::Entry entry);
    MenuPanel::Owner& asOwner() noexcept { return *this; }

    std::map<juce::String, bool> hover;
    bool open = false;
    ImageSwitch button;
    juce::Component::SafePointer<runtime::OverlayHost> host;
    juce::Component::SafePointer<MenuPanel> menuPanel, submenuPanel;
    juce::Component::SafePointer<juce::Component> settingsDialog, firmwareDialog;
    std::unique_ptr<SubmenuBarrier> submenuBarrier;
};
