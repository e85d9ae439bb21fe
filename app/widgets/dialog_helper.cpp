/*
 * Lays out, paints and hit-tests a confirmation dialog that fills its host, although only the
 * centred card takes clicks. paint, hitTest, mouseUp and layoutTargets each call layoutFor afresh
 * with the current bounds, so the drawn and the clickable places agree and follow a change of
 * scale. show hands the dialog over to a navigator's overlay host, and close removes its route
 * again.
 */
#include "widgets/dialog_helper.h"

#include "resource/messages.h"
#include "style/palette.h"
#include "style/size.h"
#include "style/text.h"
#include "utils/navigator_key.h"
#include "widgets/asset_image.h"
#include "widgets/dialog_card.h"

namespace
{
// design units
constexpr double cardWidth = 768, cardHeight = 274, border = 2, corner = 8;
constexpr double topGap = 15, closeSize = 40, closeAlignment = 0.95, iconGap = 15;
constexpr double iconSize = 60, iconToMessage = 15, messageWidth = 610, buttonsGap = 35;
constexpr double buttonWidth = 176, buttonHeight = 52, buttonSpacing = 35, buttonCorner = 6, textSize = 28;
constexpr int messageLines = 2;
const juce::Colour cardColour (palette::panel), buttonColour (palette::raised);
const juce::Colour messageColour (palette::light), buttonTextColour (palette::dimText);

constexpr auto s = &StSize::scaled;

TextStyle styleOf (juce::Colour colour) { return { colour, s (textSize), interfaceFontFamily() }; }
}

MyDialog::Layout MyDialog::layoutFor (juce::Rectangle<float> bounds)
{
    Layout layout;
    layout.card = juce::Rectangle<float> (s (cardWidth), s (cardHeight)).withCentre (bounds.getCentre());
    const auto inner = layout.card.reduced (s (border));

    auto y = inner.getY() + s (topGap);
    // Alignment runs from -1 (left) to 1 (right), so 0.95 means 0.975 of the free width. At scale
    // 1 the inner card is 764 wide and leaves 724 beside the button, which starts 705.9 from the
    // inner left edge.
    const auto closeX = inner.getX() + (inner.getWidth() - s (closeSize)) * static_cast<float> ((1 + closeAlignment) / 2);
    layout.closeButton = { closeX, y, s (closeSize), s (closeSize) };
    y = layout.closeButton.getBottom() + s (iconGap);

    // At scale 1 the row is 60 + 15 + 610 = 685 wide, which leaves 39.5 on each side of it inside
    // the border.
    const auto rowWidth = s (iconSize + iconToMessage + messageWidth);
    auto row = juce::Rectangle<float> (inner.getCentreX() - rowWidth / 2, y, rowWidth, s (iconSize));
    layout.icon = row.removeFromLeft (s (iconSize));
    row.removeFromLeft (s (iconToMessage));
    layout.message = row;
    y = row.getBottom() + s (buttonsGap);

    // The width is 2 * 176 + 35 = 387 at scale 1. Taking 176 from each end leaves the spacing of
    // 35 in the middle without placing it explicitly.
    const auto buttonsWidth = s (2 * buttonWidth + buttonSpacing);
    auto buttons = juce::Rectangle<float> (inner.getCentreX() - buttonsWidth / 2, y, buttonsWidth, s (buttonHeight));
    layout.cancelButton = buttons.removeFromLeft (s (buttonWidth));
    layout.confirmButton = buttons.removeFromRight (s (buttonWidth));
    return layout;
}

MyDialog::MyDialog (juce::String text, std::function<void()> cancel, std::function<void()> confirm, juce::String cancelKey,
                    juce::String confirmKey)
    : message (std::move (text)), cancelText (std::move (cancelKey)), confirmText (std::move (confirmKey)),
      onCancel (std::move (cancel)), onConfirm (std::move (confirm))
{
}

runtime::RouteOptions MyDialog::defaultRouteOptions()
{
    runtime::RouteOptions options;
    options.placement = runtime::RoutePlacement::fill;
    options.barrierColour = juce::Colour (palette::barrier);
    options.dismissOnTapOutside = true;
    options.dismissOnEscape = true;
    return options;
}

MyDialog* MyDialog::show (std::unique_ptr<MyDialog> dialog, const juce::Component* context, runtime::RouteOptions options)
{
    auto* host = navigatorOf (context);
    // On this return the unique_ptr destroys the dialog, so neither handler is ever called.
    if (host == nullptr || dialog == nullptr)
        return nullptr;
    options.placement = runtime::RoutePlacement::fill; // the card is centred by the dialog itself
    // The cast holds only as long as push returns the very component it was given.
    return static_cast<MyDialog*> (&host->push (std::move (dialog), std::move (options)));
}

void MyDialog::close() { closeRouteOf (*this); }

std::vector<LayoutTarget> MyDialog::layoutTargets() const
{
    const auto layout = layoutFor (getLocalBounds().toFloat());
    // Targets are rounded to whole pixels, so their edges can differ by a fraction of a pixel from
    // the boxes that paint and mouseUp use.
    return { { "dialog.ok", layout.confirmButton.toNearestInt() },
             { "dialog.no", layout.cancelButton.toNearestInt() },
             { "dialog.close", layout.closeButton.toNearestInt() } };
}

bool MyDialog::hitTest (int x, int y) { return layoutFor (getLocalBounds().toFloat()).card.contains ((float) x, (float) y); }

void MyDialog::paint (juce::Graphics& g)
{
    const auto layout = layoutFor (getLocalBounds().toFloat());
    dialog_card::paint (g, layout.card, s (corner), s (border), cardColour);

    asset_image::draw (g, closeImage, layout.closeButton);
    asset_image::draw (g, warningImage, layout.icon);

    // one line is centred in its box; a longer message wraps over two lines from the box's left
    const auto messageStyle = styleOf (messageColour);
    // The key is translated at each paint and measured afterwards, because the alignment depends
    // on the width of the text in the current language. At scale 1 a text 600 wide is centred in
    // the 610 box, while one 620 wide is set from the left.
    const auto text = tr (message.toStdString());
    const bool oneLine = textWidth (text, messageStyle) <= layout.message.getWidth();
    drawText (g, text, messageStyle, layout.message,
              oneLine ? juce::Justification::centred : juce::Justification::centredLeft, messageLines);

    for (const auto& [box, key] : { std::pair { layout.cancelButton, cancelText }, std::pair { layout.confirmButton, confirmText } })
    {
        g.setColour (buttonColour);
        g.fillRoundedRectangle (box, s (buttonCorner));
        drawText (g, tr (key.toStdString()), styleOf (buttonTextColour), box, juce::Justification::centred, 1);
    }
}

void MyDialog::mouseUp (const juce::MouseEvent& e)
{
    // A press that turned into a drag triggers nothing, even when it ends on a button.
    if (! e.mouseWasClicked())
        return;
    const auto layout = layoutFor (getLocalBounds().toFloat());
    const auto at = e.position;
    // An empty handler leaves its button without effect, and the dialog stays open.
    if (layout.closeButton.contains (at))
        close();
    else if (layout.cancelButton.contains (at) && onCancel)
        onCancel();
    else if (layout.confirmButton.contains (at) && onConfirm)
        onConfirm();
}
