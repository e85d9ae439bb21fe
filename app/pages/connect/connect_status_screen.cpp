/*
 * Draws one of three full-window status screens, and the kind fixed at construction decides its
 * text, its picture and which of the bar and button can appear. Everything hangs from one centred
 * column: paint() places logo, picture and text down it, and resized() continues from the text's
 * bottom edge with the child components. Progress arrives through setProgress(), which switches
 * the children's visibility and then lays them out again.
 */
#include "pages/connect/connect_status_screen.h"

#include "pages/connect/connect_layout.h"
#include "resource/messages.h"
#include "style/palette.h"
#include "style/text.h"
#include "widgets/asset_image.h"

using connect_layout::centredBox;
using connect_layout::px;

namespace
{
constexpr double panelWidth = 1536.0;
constexpr double panelHeight = 1160.0;
constexpr double logoTop = 160.0, logoSide = 280.0, pictureGap = 80.0, textGap = 120.0, textSize = 36.0;
const juce::Colour textGrey (palette::dimText);
} // namespace

ConnectStatusScreen::ConnectStatusScreen (Kind kind) : screenKind (kind)
{
    setOpaque (false);
    // Added hidden: the bar appears only once setProgress() makes it visible, and for the
    // no-device kind nothing here ever does.
    addChildComponent (bar);
    if (screenKind == Kind::firmware)
    {
        button.setComponentID ("connect.update");
        addAndMakeVisible (button);
        button.onPress = [this] {
            if (onUpdatePressed)
                onUpdatePressed();
        };
    }
}

const char* ConnectStatusScreen::textKey() const noexcept
{
    switch (screenKind)
    {
        case Kind::noDevice: return "No Device Connected";
        case Kind::deviceConnected: return "Device Connected";
        // Leaves the switch for the return below it, so the function returns a key on every path
        // while the switch still names each kind.
        case Kind::firmware: break;
    }
    return "Updating，please stay connected";
}

ConnectStatusScreen::Picture ConnectStatusScreen::picture() const noexcept
{
    switch (screenKind)
    {
        case Kind::noDevice: return { "assets/images/notConnectPage_logo2.png", 458, 116 };
        case Kind::deviceConnected: return { "assets/images/connectPage_logo2.png", 458, 116 };
        case Kind::firmware: break;
    }
    return { "assets/images/connected_update_logo2.png", 360, 122 };
}

void ConnectStatusScreen::setProgress (double newProgress)
{
    progress = newProgress;
    bar.setProgress (newProgress);
    if (screenKind == Kind::deviceConnected)
        bar.setVisible (progress > 0.0);
    else if (screenKind == Kind::firmware)
    {
        // Written as a negated comparison so that a progress that is not a number keeps the
        // button. Such a value, or a negative one such as -1, shows button and bar together; 0
        // shows the button alone and 0.4 the bar alone.
        button.setVisible (! (progress > 0.0));
        bar.setVisible (progress != 0.0);
    }
    // The bar's place depends on whether the button is visible, and a visibility change alone does
    // not run this component's layout.
    resized();
}

juce::Rectangle<float> ConnectStatusScreen::column() const
{
    return connect_layout::designWindow (getLocalBounds().toFloat()).withSizeKeepingCentre (px (panelWidth), px (panelHeight));
}

// The picture's height moves the text: with 116 the text starts 160 + 280 + 80 + 116 + 120 = 756
// units below the panel's top, with the firmware picture's 122 at 762. These offsets must match
// those in paint().
juce::Rectangle<float> ConnectStatusScreen::textArea() const
{
    const auto panel = column();
    const auto top = panel.getY() + px (logoTop + logoSide + pictureGap + picture().height + textGap);
    return { panel.getX(), top, panel.getWidth(), px (textSize) };
}

float ConnectStatusScreen::textBottom() const
{
    return textArea().getBottom();
}

void ConnectStatusScreen::paint (juce::Graphics& g)
{
    const auto panel = column();
    const auto logoY = panel.getY() + px (logoTop);
    asset_image::draw (g, "assets/images/connectPage_logo1.png", centredBox (panel, logoY, logoSide, logoSide));
    const auto pic = picture();
    asset_image::draw (g, pic.name, centredBox (panel, logoY + px (logoSide + pictureGap), pic.width, pic.height));

    TextStyle style;
    style.color = textGrey;
    style.fontSize = px (textSize);
    style.fontFamily = interfaceFontFamily();
    drawText (g, tr (textKey()), style, textArea(), juce::Justification::centredTop, 1);
}

void ConnectStatusScreen::resized()
{
    const auto panel = column();
    auto y = textBottom();
    if (screenKind == Kind::firmware)
    {
        y += px (35);
        // A hidden button takes no space. The firmware text ends at 762 + 36 = 798, so the bar
        // stands at 833 without the button and at 901 below it.
        if (button.isVisible())
        {
            button.setBounds (centredBox (panel, y, 166, 68).toNearestInt());
            y += px (68);
        }
    }
    else
        y += px (40);
    bar.setBounds (centredBox (panel, y, ConnectProgressBar::designWidth, ConnectProgressBar::designHeight).toNearestInt());
}
