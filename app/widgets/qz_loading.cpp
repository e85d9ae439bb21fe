/*
 * Stacks a spinner and one line of text in a box and shows that box through the navigator.
 * columnTop gives the top of the stack, and both resized and textArea start from it, so spinner
 * and text keep their gap whatever the box's height. show hands the dialog over to the host.
 */
#include "widgets/qz_loading.h"

#include "resource/messages.h"
#include "style/palette.h"
#include "style/text.h"
#include "utils/navigator_key.h"
#include "utils/console_line.h"

namespace
{
const juce::Colour textColour = juce::Colours::white.withAlpha (0.7f);
constexpr float border = 10;

// The spinner and the text line under it, centred as one column in the box.
float columnTop (float boxHeight) { return (boxHeight - (LoadingDialog::spinnerSize + LoadingDialog::textGap + LoadingDialog::textSize)) / 2; }
}

LoadingDialog::LoadingDialog (juce::String shownText, float width, float height) : text (std::move (shownText))
{
    consoleLine ("object LoadingDialog");
    setInterceptsMouseClicks (false, false);
    addAndMakeVisible (spinner);
    // An infinite or NaN size becomes 0, and others are held to 0..8192 so that the rounding to
    // int stays in range.
    const auto finite = [] (float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 8192.0f, v) : 0.0f; };
    setSize (juce::roundToInt (finite (width)), juce::roundToInt (finite (height)));
}

runtime::RouteOptions LoadingDialog::defaultRouteOptions()
{
    runtime::RouteOptions options;
    options.placement = runtime::RoutePlacement::centred;
    options.barrierColour = juce::Colour (palette::barrier);
    return options;
}

LoadingDialog* LoadingDialog::show (std::unique_ptr<LoadingDialog> dialog, const juce::Component* context, runtime::RouteOptions options)
{
    auto* host = navigatorOf (context);
    // The dialog is owned here, so returning early destroys it.
    if (host == nullptr || dialog == nullptr)
        return nullptr;
    return static_cast<LoadingDialog*> (&host->push (std::move (dialog), std::move (options)));
}

void LoadingDialog::close() { closeRouteOf (*this); }

juce::Rectangle<float> LoadingDialog::textArea() const
{
    // inside the box's transparent border
    return { border, columnTop ((float) getHeight()) + spinnerSize + textGap, juce::jmax (0.0f, (float) getWidth() - 2 * border), textSize };
}

void LoadingDialog::resized()
{
    // In a box 300 high the column of 96 starts at 102, and the text at 172. withCentre settles
    // only x; withY then replaces the y it gave.
    spinner.setBounds (juce::Rectangle<int> (juce::roundToInt (spinnerSize), juce::roundToInt (spinnerSize))
                           .withCentre ({ getWidth() / 2, 0 })
                           .withY (juce::roundToInt (columnTop ((float) getHeight()))));
}

void LoadingDialog::paint (juce::Graphics& g)
{
    drawText (g, text, TextStyle { textColour, textSize, interfaceFontFamily() }, textArea(), juce::Justification::centredTop, 1);
}
