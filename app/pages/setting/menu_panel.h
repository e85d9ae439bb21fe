#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

#include "pages/setting/setting_menu_layout.h"
#include "style/palette.h"
#include "utils/layout_targets.h"

// One panel of the settings menu, shown as a route of the window's navigator: the main menu
// (Settings, Firmware Update, Help, About, with the pointer below) or the Help submenu (Read
// Manual, Feedback). It draws its entries itself, each with its text right-aligned in a rounded
// inner box that is lit while its owner's hover flag is set; the entries are its layout targets.
// Only the entries take clicks: a tap on the pointer or beside the panel is a tap outside.
// Message thread only.
class MenuPanel : public juce::Component, public LayoutTargets
{
public:
    static constexpr juce::uint32 menuColour = palette::panel, highlightColour = palette::raised;
    static constexpr const char* helpIcon = "assets/images/icon_dropleft.png";

    // What the panel reports and asks; the settings menu button.
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual bool isHighlighted (setting_menu::Entry entry) const = 0;
        // The pointer entered (true) or left (false) an entry.
        virtual void hoverChanged (setting_menu::Entry entry, bool over) = 0;
        // A press and a release on the same entry.
        virtual void entryPressed (setting_menu::Entry entry) = 0;
    };

    enum class Kind
    {
        main,
        help
    };

    MenuPanel (Owner& owner, Kind kind);

    Kind kind() const noexcept { return panelKind; }
    // The panel's geometry at the current uiScale.
    setting_menu::Panel layout() const;
    // The entry under `p` (panel coordinates), or none.
    std::optional<setting_menu::Entry> entryAt (juce::Point<float> p) const;
    juce::Rectangle<float> cellOf (setting_menu::Entry entry) const;

    std::vector<LayoutTarget> layoutTargets() const override;

    // The entry the pointer is over, or none: reports the entry left and the entry entered to the
    // owner. The panel's own mouse events call it, and so does whatever lies over the panel (the
    // Help submenu's barrier over the main menu).
    void pointerAt (std::optional<setting_menu::Entry> entry);

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    const std::vector<setting_menu::Entry>& entries() const;

    Owner& owner;
    Kind panelKind;
    std::optional<setting_menu::Entry> hovered;
};
