/*
 * Works out the rectangles of the settings menu, its submenu and the menu button, and maps each
 * entry to its fixed names. One helper stacks the cells of either panel from 0, 0, and the area
 * functions then move that panel's bounds to where it opens. The two entry lists set both the
 * number and the order of the cells, so cell i of a panel belongs to entry i of its list.
 */
#include "pages/setting/setting_menu_layout.h"

#include <cmath>

namespace setting_menu
{
namespace
{
struct EntryInfo
{
    Entry entry;
    const char* hover;
    const char* text;
    const char* id;
};

// The rows must keep the order of the Entry enumerators, because infoOf uses the enumerator's
// value as the index: Entry::read is 3 and so picks the fourth row.
constexpr EntryInfo infos[] = {
    { Entry::settings, "settings", "Settings", "menu.settings" },
    { Entry::firmware, "firmware", "Firmware Update", "menu.firmware" },
    { Entry::help, "help", "Help", "menu.help" },
    { Entry::read, "read", "Read Manual", "menu.help.manual" },
    { Entry::feedback, "feedback", "Feedback", "menu.help.feedback" },
    { Entry::about, "about", "About", "menu.about" },
};

const EntryInfo& infoOf (Entry entry)
{
    return infos[static_cast<size_t> (entry)];
}

// design units
constexpr float mainCellWidth = 324, mainCellHeight = 79, mainInnerWidth = 284;
constexpr float helpCellWidth = 284, helpCellHeight = 80, helpInnerWidth = 244;
constexpr float innerHeight = 52, pointerHeight = 40;
constexpr float buttonGap = 100, buttonSize = 48;
constexpr float menuLeft = 262, menuUp = 398;
constexpr float submenuRight = 10, submenuUp = 7; // pixels
constexpr float pointerX = 0.63f, pointerY = -1.2f;

// A scale that is NaN, infinite, zero or negative becomes 0, so the sizes collapse to empty
// rectangles instead of carrying NaN into the layout.
float checked (double scale) { return std::isfinite (scale) && scale > 0.0 ? static_cast<float> (scale) : 0.0f; }

// At scale 1 the main panel has cells at y 0, 79, 158 and 237; they end at 316, and the pointer's
// 40 brings the height to 356. Each 284 x 52 inner box leaves 20 at the sides and 13.5 above and
// below.
Panel column (size_t count, float cellWidth, float cellHeight, float innerWidth, float pointer, double scale)
{
    const auto s = checked (scale);
    Panel panel;
    for (size_t i = 0; i < count; ++i)
    {
        const juce::Rectangle<float> cell (0, static_cast<float> (i) * cellHeight * s, cellWidth * s, cellHeight * s);
        panel.cells.push_back (cell);
        panel.inner.push_back (cell.withSizeKeepingCentre (innerWidth * s, innerHeight * s));
    }
    const auto cellsBottom = static_cast<float> (count) * cellHeight * s;
    if (pointer > 0)
        panel.pointer = { 0, cellsBottom, cellWidth * s, pointer * s };
    panel.bounds = { 0, 0, cellWidth * s, cellsBottom + pointer * s };
    return panel;
}
} // namespace

const char* hoverName (Entry entry) { return infoOf (entry).hover; }
const char* textKey (Entry entry) { return infoOf (entry).text; }
const char* componentId (Entry entry) { return infoOf (entry).id; }

const std::vector<Entry>& mainEntries()
{
    static const std::vector<Entry> entries { Entry::settings, Entry::firmware, Entry::help, Entry::about };
    return entries;
}

const std::vector<Entry>& helpEntries()
{
    static const std::vector<Entry> entries { Entry::read, Entry::feedback };
    return entries;
}

Panel mainPanel (double scale)
{
    return column (mainEntries().size(), mainCellWidth, mainCellHeight, mainInnerWidth, pointerHeight, scale);
}

Panel helpPanel (double scale)
{
    return column (helpEntries().size(), helpCellWidth, helpCellHeight, helpInnerWidth, 0, scale);
}

juce::Rectangle<float> buttonArea (juce::Rectangle<float> box, double scale)
{
    const auto s = checked (scale);
    return { box.getX() + buttonGap * s, box.getCentreY() - buttonSize * s / 2, buttonSize * s, buttonSize * s };
}

juce::Rectangle<float> menuArea (juce::Rectangle<float> button, double scale)
{
    const auto s = checked (scale);
    const auto size = mainPanel (scale).bounds;
    return size.withPosition (button.getX() - menuLeft * s, button.getBottom() - menuUp * s);
}

// The 10 and 7 are added without the scale, so the overlap with the Help cell stays the same
// number of pixels at any scale. The final step moves the panel inside the limits and shrinks it
// only if it is larger than they are.
juce::Rectangle<float> submenuArea (juce::Rectangle<float> helpCell, double scale, juce::Rectangle<float> within)
{
    const auto size = helpPanel (scale).bounds;
    const auto area = size.withPosition (helpCell.getX() - size.getWidth() + submenuRight, helpCell.getY() - submenuUp);
    return area.constrainedWithin (within);
}

// As in an alignment, -1 is the near edge and 1 the far one. For a box 324 x 40 this gives x
// 264.06 and y -4, so the triangle starts slightly above its box.
juce::Point<float> pointerOrigin (juce::Rectangle<float> box)
{
    return { box.getX() + box.getWidth() * (1 + pointerX) / 2, box.getY() + box.getHeight() * (1 + pointerY) / 2 };
}
} // namespace setting_menu
