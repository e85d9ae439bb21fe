#include "pages/setting/setting.h"

#include "pages/setting/firmware_update.h"
#include "pages/setting/help_links.h"
#include "pages/setting/interface_language.h"
#include "pages/setting/settings_dialog.h"
#include "runtime/overlay_host.h"
#include "style/ui_scale.h"
#include "utils/EmailService.h"
#include "utils/ServiceLocator.h"
#include "utils/console_line.h"
#include "utils/navigator_key.h"
#include "widgets/section_panel.h"

using setting_menu::Entry;

// While the Help submenu is open its route's barrier covers the main menu. The main menu's
// entries still light under the pointer there. A tap there that lands on an entry of the main
// menu closes the submenu and, unless it is Help itself, presses that entry; a tap anywhere else
// closes the whole menu.
class Setting::SubmenuBarrier : private juce::MouseListener
{
public:
    SubmenuBarrier (Setting& s, juce::Component& barrierComponent) : setting (s), barrier (&barrierComponent)
    {
        // False leaves out events of the barrier's children, so clicks inside the submenu do not
        // come here. The barrier keeps a plain pointer to this listener, which is why the
        // destructor must remove it.
        barrier->addMouseListener (this, false);
    }

    ~SubmenuBarrier() override
    {
        // The barrier can be destroyed before this watcher; the SafePointer is null then.
        if (barrier != nullptr)
            barrier->removeMouseListener (this);
    }

private:
    std::optional<Entry> mainEntryAt (const juce::MouseEvent& e) const
    {
        auto* menu = setting.menu();
        if (menu == nullptr || e.eventComponent != barrier.getComponent())
            return std::nullopt;
        // The event is in the barrier's coordinates, while entryAt expects those of the main
        // panel.
        return menu->entryAt (e.getEventRelativeTo (menu).position);
    }

    void hoverAt (const juce::MouseEvent& e)
    {
        if (auto* menu = setting.menu(); menu != nullptr && e.eventComponent == barrier.getComponent())
            menu->pointerAt (mainEntryAt (e));
    }

    void mouseEnter (const juce::MouseEvent& e) override { hoverAt (e); }
    void mouseMove (const juce::MouseEvent& e) override { hoverAt (e); }
    void mouseExit (const juce::MouseEvent& e) override
    {
        if (auto* menu = setting.menu(); menu != nullptr && e.eventComponent == barrier.getComponent())
            menu->pointerAt (std::nullopt);
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.eventComponent != barrier.getComponent())
            return;
        // Remembered for mouseUp, since a press on an entry acts only on release. A press
        // elsewhere closes the menu at once.
        pressedOn = mainEntryAt (e);
        if (! pressedOn)
            setting.closeMenu(); // destroys this watcher: nothing of it is used after this
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        const auto releasedOn = mainEntryAt (e);
        // Pressing About and releasing on Settings does nothing, and the submenu stays open.
        if (! pressedOn || ! e.mouseWasClicked() || releasedOn != pressedOn)
            return;
        // Copied to locals because closeSubmenu destroys this object, and `setting` and
        // `pressedOn` with it.
        auto& owner = setting;
        const auto entry = *pressedOn;
        owner.closeSubmenu(); // destroys this watcher: nothing of it is used after this
        // Help is left out because the submenu is closed by now, and entryPressed would open it
        // again.
        if (entry != Entry::help)
            owner.entryPressed (entry);
    }

    Setting& setting;
    juce::Component::SafePointer<juce::Component> barrier;
    std::optional<Entry> pressedOn;
};

Setting::Setting() : ConsoleSection ("Setting"), button (ImageSwitch::images (buttonImage, buttonImage))
{
    for (auto entry : { Entry::settings, Entry::firmware, Entry::help, Entry::about, Entry::read, Entry::feedback })
        hover[setting_menu::hoverName (entry)] = false;
    button.setComponentID ("menu.button");
    button.onTap = [this] { buttonTapped(); };
    addAndMakeVisible (button);
}

Setting::~Setting()
{
    // The panels hold a reference to this object as their owner, so they must be gone before it
    // is.
    closeMenu();
}

bool Setting::isHovered (const juce::String& name) const
{
    // find is used because operator[] would insert unknown names; such a name counts as not
    // hovered.
    const auto found = hover.find (name);
    return found != hover.end() && found->second;
}

// Puts the section back to its starting state: menu and dialogs closed, no entry lit.
void Setting::consoleShown()
{
    closeMenu();
    for (auto* dialog : { settingsDialog.getComponent(), firmwareDialog.getComponent() })
        if (dialog != nullptr)
            closeRouteOf (*dialog);
    settingsDialog = nullptr;
    firmwareDialog = nullptr;
    open = false;
    clearHover();
}

void Setting::resized()
{
    button.setBounds (setting_menu::buttonArea (getLocalBounds().toFloat(), uiScale).toNearestInt());
    // The panels are not children of this component but lie in the navigator, so they have to be
    // moved along by hand.
    placeMenus();
    // the console lays itself out again for a new scale: so does the open settings dialog
    if (settingsDialog != nullptr)
        settingsDialog->resized();
}

void Setting::paint (juce::Graphics& g)
{
    section_panel::paint (g, getLocalBounds().toFloat());
}

void Setting::buttonTapped()
{
    open = ! open;
    if (open)
        openMenu();
    else
        closeMenu();
}

void Setting::openMenu()
{
    closeMenu();
    // Set again because closing an open menu runs menuClosed, which clears the flag.
    open = true;
    auto* navigator = navigatorOf (this);
    if (navigator == nullptr)
    {
        open = false;
        return;
    }
    runtime::RouteOptions options;
    options.placement = runtime::RoutePlacement::asGiven;
    options.dismissOnTapOutside = true;
    options.dismissOnEscape = true;
    // The callback is stored with the route, which may outlive this component; hence the
    // SafePointer.
    options.onClosed = [self = SafePointer<Setting> (this)] {
        if (self != nullptr)
            self->menuClosed();
    };
    // Must be set before placeMenus, which does nothing without a host.
    host = navigator;
    menuPanel = static_cast<MenuPanel*> (&navigator->push (std::make_unique<MenuPanel> (asOwner(), MenuPanel::Kind::main), std::move (options)));
    placeMenus();
}

void Setting::closeMenu()
{
    if (host != nullptr && menuPanel != nullptr)
        host->popUntilBelow (*menuPanel); // the submenu above it as well
}

void Setting::menuClosed()
{
    menuPanel = nullptr;
    open = false;
    clearHover();
}

void Setting::openSubmenu()
{
    if (host == nullptr || menuPanel == nullptr)
        return;
    // dismissOnTapOutside is not set here, unlike for the main menu: SubmenuBarrier decides what a
    // tap outside the submenu does.
    runtime::RouteOptions options;
    options.placement = runtime::RoutePlacement::asGiven;
    options.dismissOnEscape = true;
    options.onClosed = [self = SafePointer<Setting> (this)] {
        if (self == nullptr)
            return;
        self->submenuBarrier = nullptr;
        self->submenuPanel = nullptr;
        // Only the submenu's own flags are cleared, as the main menu may still be open with an
        // entry lit.
        self->hover["read"] = false;
        self->hover["feedback"] = false;
    };
    submenuPanel = static_cast<MenuPanel*> (&host->push (std::make_unique<MenuPanel> (asOwner(), MenuPanel::Kind::help), std::move (options)));
    // The panel has a parent, the route's barrier, only once it has been pushed, so the watcher
    // cannot be made earlier.
    if (auto* barrier = submenuPanel->getParentComponent())
        submenuBarrier = std::make_unique<SubmenuBarrier> (*this, *barrier);
    placeMenus();
}

void Setting::closeSubmenu()
{
    if (host != nullptr && submenuPanel != nullptr)
        host->popUntilBelow (*submenuPanel);
}

void Setting::placeMenus()
{
    if (host == nullptr || menuPanel == nullptr)
        return;
    // The panels are placed in the host's coordinates, so the button's area is converted first.
    const auto anchor = host->getLocalArea (this, button.getBounds().toFloat());
    menuPanel->setBounds (setting_menu::menuArea (anchor, uiScale).toNearestInt());
    if (submenuPanel == nullptr)
        return;
    // cellOf is relative to the main panel; adding the panel's position moves it into the host's
    // coordinates. The main panel must therefore have its new bounds before this line.
    const auto helpCell = menuPanel->cellOf (Entry::help) + menuPanel->getPosition().toFloat();
    submenuPanel->setBounds (setting_menu::submenuArea (helpCell, uiScale, host->getLocalBounds().toFloat()).toNearestInt());
}

void Setting::clearHover()
{
    for (auto& [name, on] : hover)
        on = false;
}

bool Setting::isHighlighted (Entry entry) const
{
    return isHovered (setting_menu::hoverName (entry));
}

void Setting::hoverChanged (Entry entry, bool over)
{
    hover[setting_menu::hoverName (entry)] = over;
}

void Setting::entryPressed (Entry entry)
{
    if (! isConsoleShown())
        return;
    if (entry == Entry::help)
    {
        // Help works as a toggle and leaves the main menu open; the other entries close it.
        if (submenuPanel != nullptr)
            closeSubmenu();
        else
            openSubmenu();
        return;
    }
    open = ! open;
    hover[setting_menu::hoverName (entry)] = false;
    closeMenu(); // an entry's press closes the menu
    // Runs after the close: a dialog pushed while the menu was open would lie above it and be
    // popped together with it.
    runEntry (entry);
}

void Setting::runEntry (Entry entry)
{
    switch (entry)
    {
        case Entry::settings:
            settingsDialog = SettingsDialog::show (this);
            consoleLine ("======settings==========");
            break;
        case Entry::firmware:
            // Null when there is no navigator; consoleShown allows for that.
            firmwareDialog = FirmwareUpdate::show (this);
            consoleLine ("======Firmware Update=========");
            break;
        case Entry::read:
            // The language is read at each press, so a switch in the display settings counts from
            // the next press on.
            help_links::launchUrl (help_links::manualUrl (currentLanguage()));
            consoleLine ("======Read Manual==========");
            break;
        case Entry::feedback:
            // The service is fetched only if it is registered. A missing service and a failed send
            // both write the same error line.
            if (! locator().isRegistered<SendEmailService>() || ! locator().get<SendEmailService>().sendEmail())
                consoleLine (help_links::launchError (SendEmailService::supportLink()));
            consoleLine ("======Feedback==========");
            break;
        case Entry::about:
            help_links::launchUrl (help_links::aboutUrl (currentLanguage()));
            consoleLine ("======About==========");
            break;
        // entryPressed handles Help and returns before coming here; the case keeps the switch
        // complete.
        case Entry::help:
            break;
    }
}
