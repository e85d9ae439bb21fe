#include "pages/setting/settings_dialog.h"

#include "resource/messages.h"
#include "style/palette.h"
#include "style/text.h"
#include "utils/navigator_key.h"
#include "widgets/dialog_card.h"

namespace
{
// design units
constexpr double panelWidth = 768, panelHeight = 570, border = 2, corner = 8;
constexpr double topGap = 30, titleStart = 38, titleWidth = 130, titleToClose = 515, headerHeight = 40;
constexpr double dividerGap = 20, dividerWidth = 688, dividerHeight = 2, sectionGap = 45, sectionSize = 32;
constexpr double displayGap = 40, titleSize = 36;
constexpr float sectionAlignment = -0.75f;
const juce::Colour panelColour (palette::panel), dividerColour (palette::raised), textColour (palette::light);

constexpr auto s = &StSize::scaled;

TextStyle styleOf (double size) { return { textColour, s (size), interfaceFontFamily() }; }
} // namespace

// Works downwards with a running y, measured inside the border. With one pixel per unit the parts
// start at 30 (title), 90 (divider), 137 (section title) and 209 (display settings) below the
// inner top edge.
SettingsDialog::Layout SettingsDialog::layoutFor (juce::Rectangle<float> bounds)
{
    Layout layout;
    layout.panel = juce::Rectangle<float> (s (panelWidth), s (panelHeight)).withCentre (bounds.getCentre());
    const auto inner = layout.panel.reduced (s (border));
    auto y = inner.getY() + s (topGap);
    layout.title = { inner.getX() + s (titleStart), y, s (titleWidth), s (headerHeight) };
    layout.closeButton = { layout.title.getRight() + s (titleToClose), y, s (headerHeight), s (headerHeight) };
    y += s (headerHeight + dividerGap);
    layout.divider = { inner.getCentreX() - s (dividerWidth) / 2, y, s (dividerWidth), s (dividerHeight) };
    y += s (dividerHeight + sectionGap);
    // The row spans the full inner width because paint needs the free space beside the text to
    // place it.
    layout.sectionTitle = { inner.getX(), y, inner.getWidth(), s (sectionSize) };
    y += s (sectionSize + displayGap);
    layout.displaySet = { inner.getCentreX() - s (DisplaySet::width) / 2, y, s (DisplaySet::width), s (3 * DisplaySet::rowHeight) };
    return layout;
}

// Both states of the close button use the same image, so a tap does not change its look.
SettingsDialog::SettingsDialog() : closer (ImageSwitch::images (closeImage, closeImage))
{
    closer.setComponentID ("settings.close");
    closer.onTap = [this] { close(); };
    addAndMakeVisible (closer);
    addAndMakeVisible (display);
}

SettingsDialog* SettingsDialog::show (const juce::Component* context)
{
    auto* host = navigatorOf (context);
    if (host == nullptr)
        return nullptr;
    runtime::RouteOptions options;
    options.placement = runtime::RoutePlacement::fill; // the dialog centres its panel itself
    options.barrierColour = juce::Colour (palette::barrier);
    options.dismissOnTapOutside = true;
    options.dismissOnEscape = true;
    return static_cast<SettingsDialog*> (&host->push (std::make_unique<SettingsDialog>(), std::move (options)));
}

void SettingsDialog::close() { closeRouteOf (*this); }

// The route fills the host, so without this test the dialog would also take the clicks beside its
// panel, and a tap there would not reach the barrier that dismisses it.
bool SettingsDialog::hitTest (int x, int y)
{
    return layoutFor (getLocalBounds().toFloat()).panel.contains (static_cast<float> (x), static_cast<float> (y));
}

void SettingsDialog::resized()
{
    const auto layout = layoutFor (getLocalBounds().toFloat());
    closer.setBounds (layout.closeButton.toNearestInt());
    display.setBounds (layout.displaySet.toNearestInt());
}

void SettingsDialog::paint (juce::Graphics& g)
{
    const auto layout = layoutFor (getLocalBounds().toFloat());
    dialog_card::paint (g, layout.panel, s (corner), s (border), panelColour);

    drawText (g, tr ("Settings"), styleOf (titleSize), layout.title, juce::Justification::centredLeft, 1);
    g.setColour (dividerColour);
    g.fillRect (layout.divider);

    // the section title stands one eighth of the free width from the left
    const auto sectionStyle = styleOf (sectionSize);
    const auto text = tr ("Display Settings");
    // The cap keeps the free width from going negative, which would push a long translation out
    // past the left edge.
    const auto width = juce::jmin (textWidth (text, sectionStyle), layout.sectionTitle.getWidth());
    // With an inner width of 764 and a text 264 wide, 500 is free and the text starts 500 * 0.25 /
    // 2 = 62.5 from the left.
    const auto x = layout.sectionTitle.getX() + (layout.sectionTitle.getWidth() - width) * (1 + sectionAlignment) / 2;
    drawText (g, text, sectionStyle, layout.sectionTitle.withX (x).withWidth (width + 1), juce::Justification::centredLeft, 1);
}
