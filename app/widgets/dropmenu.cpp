/*
 * Shows the current entry's label beside an arrow and opens the list of entries as a route on an
 * overlay host. A click on an entry goes from CustomPopupMenuItem::mouseUp through the list's
 * callback to choose, which closes the route before it calls onChanged. rebuild derives label and
 * selection from items and value, while popup and popupHost remember the open route for
 * closePopup.
 */
#include "widgets/dropmenu.h"

#include "runtime/action_scope.h"
#include "runtime/overlay_host.h"
#include "style/fonts.h"
#include "style/palette.h"
#include "style/ui_scale.h"
#include "utils/navigator_key.h"
#include "widgets/asset_image.h"

namespace
{
constexpr juce::uint32 popupColour = palette::raised;
constexpr double leadingGap = 12, labelHeight = 30, arrowSize = 28, popupCorner = 4, entryPadding = 10;
const juce::String chineseLabel = juce::CharPointer_UTF8 ("\xe4\xb8\xad\xe6\x96\x87"); // the language's own name

float scaled (double design) { return static_cast<float> (design * uiScale); }

// The name of the Chinese language is drawn in its own font in every interface language.
TextStyle labelStyleFor (const juce::String& label)
{
    if (label == chineseLabel)
        return TextStyle { juce::Colour (palette::light), scaled (28), fonts::sourceHanSansCN };
    return StandardTextStyle::body();
}

// The open list: the entries from the top, on a rounded panel; it scrolls when they do not fit.
// The entries' IDs are `menuId`.item.<n> when `menuId` is not empty.
class DropMenuPopup : public juce::Component
{
public:
    DropMenuPopup (const std::vector<DropMenuItem>& items, int selectedValue, const juce::String& menuId,
                   std::function<void (int)> chosen)
    {
        // The false keeps the viewport from deleting the list, which is a member of this class.
        viewport.setViewedComponent (&list, false);
        viewport.setScrollBarsShown (true, false, false, false);
        viewport.setScrollBarThickness (juce::roundToInt (scaled (8)));
        viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (palette::darkText));
        viewport.getVerticalScrollBar().setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (viewport);
        for (const auto& item : items)
        {
            auto& entry = *entries.emplace_back (std::make_unique<CustomPopupMenuItem> (item.value == selectedValue, item.label, item.value));
            entry.onChosen = chosen;
            // The entry is already in the vector, so size() - 1 is its own index and the first one
            // ends in .item.0.
            if (menuId.isNotEmpty())
                entry.setComponentID (menuId + ".item." + juce::String (entries.size() - 1));
            list.addAndMakeVisible (entry);
        }
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (popupColour));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), scaled (popupCorner));
    }

    void resized() override
    {
        viewport.setBounds (getLocalBounds());
        const auto listHeight = static_cast<int> (entries.size()) * CustomPopupMenuItem::entryHeight;
        // A list taller than the pop-up gives up the scroll bar's thickness so that the bar does
        // not cover the entries; one of exactly the same height keeps the full width.
        const auto width = listHeight > getHeight() ? getWidth() - viewport.getScrollBarThickness() : getWidth();
        list.setSize (width, listHeight);
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i]->setBounds (0, static_cast<int> (i) * CustomPopupMenuItem::entryHeight, width, CustomPopupMenuItem::entryHeight);
    }

private:
    // Members are destroyed in reverse order: the entries before the list that shows them, and the
    // list before the viewport.
    juce::Viewport viewport;
    juce::Component list;
    std::vector<std::unique_ptr<CustomPopupMenuItem>> entries;
};
} // namespace

CustomPopupMenuItem::CustomPopupMenuItem (bool isSelected, const juce::String& text, int v)
    : selected (isSelected), label (text), value (v)
{
    // mouseEnter and mouseExit ask for the repaints that the hover tint needs, so presses cause
    // none.
    setRepaintsOnMouseActivity (false);
}

TextStyle CustomPopupMenuItem::textStyle() const
{
    return selected ? StandardTextStyle::body() : StandardTextStyle::medium();
}

void CustomPopupMenuItem::paint (juce::Graphics& g)
{
    if (isMouseOver())
        g.fillAll (juce::Colour (palette::lightAt8));
    const auto pad = scaled (entryPadding);
    drawText (g, label, textStyle(), getLocalBounds().toFloat().reduced (pad, 0), juce::Justification::centredLeft, 1);
}

void CustomPopupMenuItem::mouseEnter (const juce::MouseEvent&) { repaint(); }
void CustomPopupMenuItem::mouseExit (const juce::MouseEvent&) { repaint(); }

void CustomPopupMenuItem::mouseUp (const juce::MouseEvent& e)
{
    // A press that turned into a drag chooses nothing.
    if (e.mouseWasClicked() && onChosen)
        onChosen (value);
}

// The pop-up's height comes before its width here, while setPopupGeometry takes the width first;
// both are doubles, so the compiler does not notice a swap.
DropMenuWidget::DropMenuWidget (std::vector<DropMenuItem> menuItems, double gapBeforeArrow, double height, double width,
                                juce::Point<float> popupOffset, int currentValue, double labelLength)
    : items (std::move (menuItems)), gap (gapBeforeArrow), textLength (labelLength), popupWidth (width),
      popupHeight (height), offset (popupOffset), value (currentValue)
{
    labelText.setJustification (juce::Justification::centredLeft);
    labelText.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (labelText);
    // This must come before setSize, whose call of resized picks the label's font from
    // choice.label.
    rebuild();
    setSize (getPreferredBounds().getWidth(), getPreferredBounds().getHeight());
}

// An open list belongs to the host and would otherwise stay on screen after the widget is gone,
// with entries that no longer reach anything.
DropMenuWidget::~DropMenuWidget() { closePopup(); }

// A value set by the owner does not call onChanged; choose does that. A list that is already open
// keeps its old mark.
void DropMenuWidget::setValue (int newValue)
{
    value = newValue;
    rebuild();
}

void DropMenuWidget::setItems (std::vector<DropMenuItem> newItems)
{
    // An open list keeps the entries it was built from; the new ones appear at the next opening.
    items = std::move (newItems);
    rebuild();
}

void DropMenuWidget::setPopupGeometry (double width, double height, juce::Point<float> popupOffset)
{
    popupWidth = width;
    popupHeight = height;
    offset = popupOffset;
}

void DropMenuWidget::rebuild()
{
    // The previous label is an input as well, so the result may depend on what was shown before.
    choice = dropMenuChoice (items, value, choice.label);
    labelText.setText (choice.label);
    labelText.setStyle (labelStyleFor (choice.label));
}

const TextStyle& DropMenuWidget::getLabelStyle() const { return labelText.getStyle(); }

juce::Rectangle<int> DropMenuWidget::getPreferredBounds() const
{
    // With a label length of 100 and a gap of 10 at uiScale 1, the width is 12 + 100 + 10 + 28 =
    // 150 and the height is 30. At 0.75 these are 112.5 and 22.5, rounded up to 113 and 23 so that
    // nothing is cut off.
    const auto width = scaled (leadingGap + textLength + gap + arrowSize);
    return { 0, 0, juce::roundToInt (std::ceil (width)), juce::roundToInt (std::ceil (scaled (std::max (labelHeight, arrowSize)))) };
}

void DropMenuWidget::resized()
{
    // labels and fonts follow uiScale, which changes with the window's size
    labelText.setStyle (labelStyleFor (choice.label));
    const auto midY = getHeight() / 2.0f;
    const auto labelBox = juce::Rectangle<float> (scaled (leadingGap), midY - scaled (labelHeight) / 2,
                                                  scaled (textLength), scaled (labelHeight));
    labelText.setBounds (labelBox.toNearestInt());
    arrowArea = { labelBox.getRight() + scaled (gap), midY - scaled (arrowSize) / 2, scaled (arrowSize), scaled (arrowSize) };
}

void DropMenuWidget::paint (juce::Graphics& g) { asset_image::draw (g, arrowImage, arrowArea); }

void DropMenuWidget::mouseUp (const juce::MouseEvent& e)
{
    // The release must also lie inside the widget.
    if (e.mouseWasClicked() && getLocalBounds().contains (e.getPosition()))
        showPopup();
}

bool DropMenuWidget::showPopup()
{
    // Closing first keeps at most one list open per widget; popup and popupHost can remember only
    // one.
    closePopup();
    auto* host = navigatorOf (this);
    if (host == nullptr)
        return false;

    // The callbacks are held by the list and its route, not by this widget, so they check that it
    // still exists.
    const juce::Component::SafePointer<DropMenuWidget> self (this);
    auto list = std::make_unique<DropMenuPopup> (items, choice.selectedValue, getComponentID(), [self] (int chosen) {
        if (self != nullptr)
            self->choose (chosen);
    });
    // where the page asked for it, kept inside the window
    const auto size = juce::Point<float> (static_cast<float> (popupWidth), static_cast<float> (popupHeight));
    // The offset is in this widget's coordinates and is converted to the host's. The size is used
    // as given, without uiScale, unlike the label's measures.
    auto area = juce::Rectangle<float> (host->getLocalPoint (this, offset), host->getLocalPoint (this, offset) + size).toNearestInt();
    // In a host 800 wide, a list 200 wide placed at x 700 moves to 600; one larger than the host
    // is shrunk to it.
    area = area.constrainedWithin (host->getLocalBounds());
    list->setBounds (area);

    runtime::RouteOptions options;
    options.placement = runtime::RoutePlacement::asGiven;
    options.dismissOnTapOutside = true;
    options.dismissOnEscape = true;
    // This also covers a close that did not come from closePopup, such as a tap outside or Escape.
    options.onClosed = [self] {
        if (self != nullptr)
            self->popup = nullptr;
    };
    popup = &host->push (std::move (list), std::move (options));
    popupHost = host;
    return true;
}

juce::Component* DropMenuWidget::getPopup() const { return popup.getComponent(); }

void DropMenuWidget::closePopup()
{
    // Any route above the list closes with it.
    if (popup != nullptr && popupHost != nullptr)
        popupHost->popUntilBelow (*popup);
    popup = nullptr;
    popupHost = nullptr;
}

void DropMenuWidget::choose (int chosen)
{
    // The list is closed first, so onChanged runs without it and may open another route.
    closePopup();
    runtime::runAction (*this, [this, chosen] {
        // Only the entry marked in the next list changes here. value and the label stay until the
        // owner calls setValue, and a rebuild before that starts again from the old value.
        choice.selectedValue = chosen;
        if (onChanged)
            onChanged (chosen);
    });
}
