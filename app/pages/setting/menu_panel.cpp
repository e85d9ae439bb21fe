#include "pages/setting/menu_panel.h"

#include "pages/setting/triangle_painter.h"
#include "resource/messages.h"
#include "style/palette.h"
#include "style/size.h"
#include "style/text.h"
#include "widgets/asset_image.h"

namespace
{
// design units
constexpr double textSize = 32, innerCorner = 8, panelCorner = 8, textInset = 20, iconSize = 28, iconInset = 14;
const juce::Colour textColour (palette::light), borderColour (palette::raised);
} // namespace

MenuPanel::MenuPanel (Owner& menuOwner, Kind k) : owner (menuOwner), panelKind (k)
{
    // pointerAt repaints when the hovered entry changes, so JUCE's own repaint on mouse enter,
    // exit and press is not needed.
    setRepaintsOnMouseActivity (false);
}

const std::vector<setting_menu::Entry>& MenuPanel::entries() const
{
    return panelKind == Kind::main ? setting_menu::mainEntries() : setting_menu::helpEntries();
}

setting_menu::Panel MenuPanel::layout() const
{
    return panelKind == Kind::main ? setting_menu::mainPanel (uiScale) : setting_menu::helpPanel (uiScale);
}

std::optional<setting_menu::Entry> MenuPanel::entryAt (juce::Point<float> p) const
{
    const auto panel = layout();
    for (size_t i = 0; i < entries().size(); ++i)
        if (panel.cells[i].contains (p))
            return entries()[i];
    return std::nullopt;
}

juce::Rectangle<float> MenuPanel::cellOf (setting_menu::Entry entry) const
{
    const auto panel = layout();
    for (size_t i = 0; i < entries().size(); ++i)
        if (entries()[i] == entry)
            return panel.cells[i];
    // An entry of the other panel, such as Read Manual asked of the main menu, gives an empty
    // rectangle.
    return {};
}

std::vector<LayoutTarget> MenuPanel::layoutTargets() const
{
    std::vector<LayoutTarget> targets;
    const auto panel = layout();
    for (size_t i = 0; i < entries().size(); ++i)
        targets.push_back ({ setting_menu::componentId (entries()[i]), panel.cells[i].toNearestInt() });
    return targets;
}

bool MenuPanel::hitTest (int x, int y)
{
    return entryAt ({ static_cast<float> (x), static_cast<float> (y) }).has_value();
}

void MenuPanel::paint (juce::Graphics& g)
{
    const auto panel = layout();
    // front() and back() below are undefined on an empty vector.
    if (panel.cells.empty())
        return;
    // The first and last cell span the whole body only while the cells are listed in the order in
    // which they are stacked.
    const auto body = panel.cells.front().getUnion (panel.cells.back());
    g.setColour (juce::Colour (menuColour));
    g.fillRoundedRectangle (body, StSize::scaled (panelCorner));
    g.setColour (borderColour);
    // The half-pixel inset keeps the one-pixel outline, which is drawn centred on its path, inside
    // the body.
    g.drawRoundedRectangle (body.reduced (0.5f), StSize::scaled (panelCorner), 1.0f);
    if (! panel.pointer.isEmpty())
        TrianglePainter::paint (g, setting_menu::pointerOrigin (panel.pointer), uiScale);

    const TextStyle style { textColour, StSize::scaled (textSize), interfaceFontFamily() };
    for (size_t i = 0; i < entries().size(); ++i)
    {
        const auto entry = entries()[i];
        const auto inner = panel.inner[i];
        // An unlit box is filled with the body's own colour and so cannot be seen.
        g.setColour (juce::Colour (owner.isHighlighted (entry) ? highlightColour : menuColour));
        g.fillRoundedRectangle (inner, StSize::scaled (innerCorner));
        if (entry == setting_menu::Entry::help)
        {
            const auto icon = StSize::scaled (iconSize);
            asset_image::draw (g, helpIcon, { inner.getX() + StSize::scaled (iconInset), inner.getCentreY() - icon / 2, icon, icon });
        }
        drawText (g, tr (setting_menu::textKey (entry)), style, inner.reduced (StSize::scaled (textInset), 0),
                  juce::Justification::centredRight, 1);
    }
}

void MenuPanel::pointerAt (std::optional<setting_menu::Entry> entry)
{
    // Mouse moves within one entry end here, so the owner hears only of changes.
    if (entry == hovered)
        return;
    // `hovered` is updated before the owner is called. Moving from Settings to Help reports
    // Settings false, then Help true; leaving the panel reports only the first kind.
    const auto left = hovered;
    hovered = entry;
    if (left)
        owner.hoverChanged (*left, false);
    if (entry)
        owner.hoverChanged (*entry, true);
    repaint();
}

void MenuPanel::mouseEnter (const juce::MouseEvent& e) { pointerAt (entryAt (e.position)); }
void MenuPanel::mouseMove (const juce::MouseEvent& e) { pointerAt (entryAt (e.position)); }
void MenuPanel::mouseExit (const juce::MouseEvent&) { pointerAt (std::nullopt); }

void MenuPanel::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mouseWasClicked())
        return;
    const auto pressedAt = entryAt (e.mouseDownPosition);
    // Two empty optionals compare equal, so pressedAt is tested for a value first. The owner may
    // close the menu and destroy this panel during the call, so nothing may follow it.
    if (pressedAt && pressedAt == entryAt (e.position))
        owner.entryPressed (*pressedAt);
}
