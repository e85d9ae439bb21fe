/*
 * Computes the panel's geometry from design units and a scale, without keeping any state.
 * pageLayout divides the whole panel and its editor rectangle is the kind of area editorLayout
 * then divides for one model editor; the button functions place an icon and a text inside bounds
 * already in pixels. The two row functions return left edges for items of given widths and differ
 * in how they share out the space left over.
 */
#include "pages/insert_effect/insert_effect_layout.h"

#include <algorithm>
#include <numeric>

namespace insert_effect_layout
{
namespace
{
constexpr float tabWidth = 116, tabHeight = 56, tabSpacing = 30, sideSpace = 10, lineWidth = 2;
constexpr float resetWidth = 138, resetHeight = 44, resetLeft = 652, resetIcon = 40, resetGap = 6, resetText = 74;
constexpr float menuBoxWidth = 564, menuBoxHeight = 48;
constexpr float markerSize = 24, markerLead = 5, markerGap = 2;

juce::Rectangle<float> scaled (float x, float y, float w, float h, float s) { return { x * s, y * s, w * s, h * s }; }
} // namespace

PageLayout pageLayout (bool micPage, float s)
{
    PageLayout l;
    l.title = micPage ? juce::Point<float> (30 * s, 14 * s) : juce::Point<float> (155 * s, 14 * s);
    l.channelSwitch = micPage ? scaled (126, 4.5f, 194, 45, s) : scaled (3, 4.5f, 122, 45, s);
    l.reset = scaled (resetLeft, 0, resetWidth, resetHeight, s);

    const float top = micPage ? 79.0f : 70.0f;
    const float lineHeight = micPage ? 292.0f : 310.0f;
    // On the MIC 1 page the tops are 79, 165 and 251 design units: each step is a height of 56
    // plus a spacing of 30.
    for (size_t i = 0; i < l.tabs.size(); ++i)
        l.tabs[i] = scaled (sideSpace, top + static_cast<float> (i) * (tabHeight + tabSpacing), tabWidth, tabHeight, s);

    // The line stands at 10 + 116 + 10 = 136 and the editor starts at 138, which leaves it 654
    // units of width.
    const float lineX = sideSpace + tabWidth + sideSpace;
    l.dividingLine = scaled (lineX, top, lineWidth, lineHeight, s);
    const float editorX = lineX + lineWidth;
    l.editor = scaled (editorX, top, panelWidth - editorX, panelHeight - top, s);
    return l;
}

ResetLayout resetLayout (juce::Rectangle<float> button, float s)
{
    // Icon, gap and text are centred as one block: 40 + 6 + 74 = 120 units, so a button 138 wide
    // keeps 9 on either side.
    const float rowWidth = (resetIcon + resetGap + resetText) * s;
    const float x = button.getCentreX() - rowWidth / 2;
    ResetLayout l;
    l.icon = { x, button.getCentreY() - resetIcon * s / 2, resetIcon * s, resetIcon * s };
    l.text = { l.icon.getRight() + resetGap * s, button.getY(), resetText * s, button.getHeight() };
    return l;
}

TabLayout tabLayout (juce::Rectangle<float> button, float s)
{
    TabLayout l;
    l.marker = { button.getX() + markerLead * s, button.getCentreY() - markerSize * s / 2, markerSize * s, markerSize * s };
    // withLeft moves the left edge and keeps the right one, so the label takes all the width after
    // the marker.
    l.label = button.withLeft (l.marker.getRight() + markerGap * s);
    return l;
}

std::vector<float> rowPositions (float rowWidth, std::span<const float> widths, float lead, float trail, Flow flow)
{
    std::vector<float> xs;
    if (widths.empty())
        return xs;
    // spaces that do not fit shrink alike, so that the items never overlap or leave the row
    const auto items = std::accumulate (widths.begin(), widths.end(), 0.0f);
    const auto spaces = static_cast<float> (widths.size()) * (lead + trail);
    if (spaces > 0 && items + spaces > rowWidth)
    {
        // Example: three items of 30 with lead and trail 5 in a row of 100 have 10 left for 30 of
        // spaces, so both shrink to a third. Items that fill the row by themselves give 0.
        const auto fit = std::max (0.0f, rowWidth - items) / spaces;
        lead *= fit;
        trail *= fit;
    }
    // Measured with the spaces as they are after shrinking, so a row that had to shrink has
    // practically nothing left to share.
    const auto free = std::max (0.0f, rowWidth - items - static_cast<float> (widths.size()) * (lead + trail));
    float x = flow == Flow::centred ? free / 2 : 0.0f;
    // The size test avoids dividing by zero for a lone cell. Two cells with 40 free put all 40
    // between them.
    const float between = flow == Flow::spread && widths.size() > 1 ? free / static_cast<float> (widths.size() - 1) : 0.0f;
    for (const auto w : widths)
    {
        xs.push_back (x + lead);
        x += lead + w + trail + between;
    }
    return xs;
}

std::vector<float> spacedAroundPositions (float rowWidth, std::span<const float> widths, std::span<const float> spaces)
{
    std::vector<float> xs;
    if (widths.empty())
        return xs;
    const auto used = std::accumulate (widths.begin(), widths.end(), 0.0f) + std::accumulate (spaces.begin(), spaces.end(), 0.0f);
    const auto children = widths.size() + spaces.size();
    // Every child gets half of this on each side, hence the half at the start. Widths 20 and 20
    // with one space of 10 in a row of 80 leave 30 for 3 children: around is 10 and the items
    // stand at 5 and 55.
    const auto around = std::max (0.0f, rowWidth - used) / static_cast<float> (children);
    float x = around / 2;
    for (size_t i = 0; i < widths.size(); ++i)
    {
        xs.push_back (x);
        x += widths[i] + around;
        // A space counts as a child with its own share around it; the test lets the list be one
        // shorter than the items.
        if (i < spaces.size())
            x += spaces[i] + around;
    }
    return xs;
}

EditorLayout editorLayout (const EditorDesign& d, juce::Rectangle<float> area, juce::Point<float> menuSize, float s)
{
    EditorLayout l;
    const auto column = area.withTrimmedLeft (d.left * s).withWidth (d.columnWidth * s);
    l.menuBox = { column.getX(), column.getY() + d.menuTop * s, menuBoxWidth * s, menuBoxHeight * s };
    // The drop-down keeps its own size, flush with the box's left edge and centred on its height.
    l.menu = juce::Rectangle<float> (menuSize.x, menuSize.y).withPosition (l.menuBox.getX(), l.menuBox.getCentreY() - menuSize.y / 2);
    // The bottom never rises above the box's bottom, so an area too short for the controls gives
    // them zero height instead of a place over the drop-down.
    l.controls = column.withTop (l.menuBox.getBottom() + d.belowMenu * s).withBottom (std::max (column.getBottom(), l.menuBox.getBottom()));
    l.cover = { column.getX(), column.getY(), d.cover.x * s, d.cover.y * s };
    return l;
}
} // namespace insert_effect_layout
