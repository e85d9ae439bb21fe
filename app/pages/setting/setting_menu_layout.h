#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the settings menu and its parts stand. Sizes are design units times `scale`; the offsets
// of the Help submenu are pixels. Pure; any thread.
namespace setting_menu
{
// The entries of the menu and of its Help submenu.
enum class Entry
{
    settings,
    firmware,
    help,
    read,
    feedback,
    about
};

// The name of the entry's hover flag ("settings", "firmware", "help", "read", "feedback", "about").
const char* hoverName (Entry entry);
// The translation key of its text.
const char* textKey (Entry entry);
// Its component ID ("menu.settings", ..., "menu.help.manual", "menu.help.feedback").
const char* componentId (Entry entry);

// The entries of one panel, top to bottom.
const std::vector<Entry>& mainEntries();
const std::vector<Entry>& helpEntries();

// One panel of entries: a column of cells, each holding a centred, rounded inner box; the main
// menu ends in the pointer's box.
struct Panel
{
    std::vector<juce::Rectangle<float>> cells; // one per entry, in the panel's coordinates
    std::vector<juce::Rectangle<float>> inner; // the highlighted box of each cell
    juce::Rectangle<float> pointer;            // the box under the cells (empty for the submenu)
    juce::Rectangle<float> bounds;             // the panel's whole size, from 0, 0
};

Panel mainPanel (double scale);
Panel helpPanel (double scale);

// The menu button inside the Setting box: after a gap of 100, 48 x 48, centred vertically.
juce::Rectangle<float> buttonArea (juce::Rectangle<float> box, double scale);

// Where the main menu opens (in the coordinates of `button`): 262 left of the button and 398 up
// from below it, so that its pointer points down at the button.
juce::Rectangle<float> menuArea (juce::Rectangle<float> button, double scale);

// Where the Help submenu opens, from the Help cell in the same coordinates: to its left, moved 10
// pixels right and 7 up; then kept inside `within`.
juce::Rectangle<float> submenuArea (juce::Rectangle<float> helpCell, double scale, juce::Rectangle<float> within);

// The point where the pointer's triangle starts in its box: the box's relative position
// (0.63, -1.2), as an alignment of a painter without a size of its own.
juce::Point<float> pointerOrigin (juce::Rectangle<float> box);
} // namespace setting_menu
