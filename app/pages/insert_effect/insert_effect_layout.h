#pragma once

// Where the parts of the insert-effect panel and its editors stand, in pixels, from design units
// times `scale` (uiScale). Pure functions; any thread.

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <span>
#include <vector>

namespace insert_effect_layout
{
// The panel is 792 x 400 design units.
constexpr float panelWidth = 792, panelHeight = 400;

// One of the two pages: MIC 1 (tabs 0-2) or LINE/INST 2 (tabs 3-5).
struct PageLayout
{
    juce::Point<float> title;             // the top-left corner of the channel title
    juce::Rectangle<float> channelSwitch; // the button with the other channel's name
    juce::Rectangle<float> reset;
    std::array<juce::Rectangle<float>, 3> tabs; // the page's tabs, top to bottom
    juce::Rectangle<float> dividingLine;
    juce::Rectangle<float> editor;              // the editor area, to the panel's right and bottom
};
PageLayout pageLayout (bool micPage, float scale);

// The Reset button's icon and text boxes inside the button.
struct ResetLayout
{
    juce::Rectangle<float> icon, text;
};
ResetLayout resetLayout (juce::Rectangle<float> button, float scale);

// The marker image and the label inside a tab button.
struct TabLayout
{
    juce::Rectangle<float> marker, label;
};
TabLayout tabLayout (juce::Rectangle<float> button, float scale);

// A row of cells [lead space, item, trail space], `widths` the items' widths: from the row's left
// (start), centred, or with the free space shared between the cells (spread; a lone cell starts at
// the left). Spaces that do not fit shrink alike, down to none. Gives each item's left edge
// relative to the row.
enum class Flow
{
    start,
    centred,
    spread
};
std::vector<float> rowPositions (float rowWidth, std::span<const float> widths, float lead, float trail, Flow flow);

// A row of items with fixed spaces between them (`spaces`, one fewer than items, or as many when
// the last space follows the last item), the free space shared equally around every child (items
// and spaces). Gives each item's left edge relative to the row.
std::vector<float> spacedAroundPositions (float rowWidth, std::span<const float> widths, std::span<const float> spaces);

// A model editor's frame inside its area: the drop-down's box, the drop-down in it, the area of
// the model's controls below, and the cover over the editor column.
struct EditorDesign
{
    float left;      // space before the column
    float menuTop;   // space above the drop-down's box
    float belowMenu; // space between the box and the controls
    float columnWidth;
    juce::Point<float> cover; // the cover's size, from the column's top-left corner
};
struct EditorLayout
{
    juce::Rectangle<float> menuBox, menu, controls, cover;
};
EditorLayout editorLayout (const EditorDesign& design, juce::Rectangle<float> area, juce::Point<float> menuSize, float scale);
} // namespace insert_effect_layout
