#pragma once

// The application's drop-down selector: a button with the label of the current choice and an
// arrow, which opens a list of the choices under itself as a pop-up inside the main window (a
// route of the window's overlay host, not a window of its own). Choosing an entry closes the list
// and reports the entry's value; a tap outside closes it and reports nothing. The label follows
// the value the page gives (setValue), never the choice alone: the page stores a choice and gives
// it back. The entries of the open list have the component IDs "<the drop-down's ID>.item.<n>"
// (n from 0, in list order) when the drop-down has an ID. UI thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

#include "style/text.h"
#include "widgets/dropmenu_label.h"

namespace runtime
{
class OverlayHost;
}

// One entry of the pop-up list: its label, bright when it is the selected one and grey otherwise,
// 48 pixels high at every scale.
class CustomPopupMenuItem : public juce::Component
{
public:
    static constexpr int entryHeight = 48;

    CustomPopupMenuItem (bool selected, const juce::String& label, int value);

    bool isSelected() const noexcept { return selected; }
    int getValue() const noexcept { return value; }
    const juce::String& getLabel() const noexcept { return label; }
    TextStyle textStyle() const;

    // The entry was chosen; gives its value.
    std::function<void (int value)> onChosen;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    bool selected;
    juce::String label;
    int value;
};

class DropMenuWidget : public juce::Component
{
public:
    static constexpr const char* arrowImage = "assets/images/icon_dropdown.png";
    static constexpr double defaultTextLength = 110.0;

    // `gap` and `textLength` are design units; `popupWidth`, `popupHeight` and `offset` (where the
    // list opens, from the button's top-left corner) are already scaled.
    DropMenuWidget (std::vector<DropMenuItem> items, double gap, double popupHeight, double popupWidth,
                    juce::Point<float> offset, int value, double textLength = defaultTextLength);
    ~DropMenuWidget() override;

    // Called with the value of the chosen entry (also when it is the selected one already).
    std::function<void (int value)> onChanged;

    // The page's rebuild: a new value (-1 for none) or new items; the label follows at once.
    void setValue (int value);
    void setItems (std::vector<DropMenuItem> items);
    void setPopupGeometry (double popupWidth, double popupHeight, juce::Point<float> offset);

    int getValue() const noexcept { return value; }
    const juce::String& getLabel() const noexcept { return choice.label; }
    int getSelectedValue() const noexcept { return choice.selectedValue; }
    const TextStyle& getLabelStyle() const;
    // Width and height of the button at the current uiScale.
    juce::Rectangle<int> getPreferredBounds() const;

    // Opens the list in the overlay host of the window (the nearest enclosing host, else the
    // navigator's); false when there is none. The open list, or nullptr.
    bool showPopup();
    juce::Component* getPopup() const;
    void closePopup();

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void rebuild();
    void choose (int chosen);

    std::vector<DropMenuItem> items;
    double gap, textLength;
    double popupWidth, popupHeight;
    juce::Point<float> offset;
    int value;
    DropMenuChoice choice;
    StText labelText;
    juce::Rectangle<float> arrowArea;
    juce::Component::SafePointer<juce::Component> popup;
    juce::Component::SafePointer<runtime::OverlayHost> popupHost;
};
