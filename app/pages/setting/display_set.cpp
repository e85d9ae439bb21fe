/*
 * Lays out and runs three settings rows: clip-hold menu, always-on-top lamp and language menu.
 * resized() and paint() both call layoutFor() with the measured width of the Clip text, so the
 * boxes that are painted lie under the menus that are placed. A user's choice leaves through
 * clipChosen(), topTapped() or languageChosen(), while changes made elsewhere come back through
 * the provider's listener and the locale listener.
 */
#include "pages/setting/display_set.h"

#include <cmath>

#include "style/palette.h"
#include "utils/screen_globals.h"
#include "pages/setting/interface_language.h"
#include "resource/buttonState.h"
#include "resource/messages.h"
#include "runtime/model_provider.h"
#include "runtime/plugins/plugin_registry.h"
#include "utils/console_line.h"
#include "widgets/selected_value_provider.h"

namespace
{
// design units
constexpr float rowStart = 35, boxWidth = 176, boxHeight = 52, boxCorner = 6;
constexpr float clipGap = 340, topLabelWidth = 100, topGap = 350, lampWidth = 112, lampHeight = 68;
constexpr float languageLabelWidth = 120, languageGap = 263, labelSize = 28;
constexpr double menuGap = 15, listOffset = 41, clipListHeight = 200, languageListHeight = 140;
const juce::Colour boxColour (palette::raised);

// A pointer to the scaling function, so each s (...) converts at the time of the call and the
// constants above can stay in design units.
constexpr auto s = &StSize::scaled;

const std::vector<DropMenuItem> clipItems { { "1s", 1 }, { "3.5s", 2 }, { "10s", 3 } };
const std::vector<DropMenuItem> languageItems { { "English", englishChoice },
                                                { juce::CharPointer_UTF8 ("\xe4\xb8\xad\xe6\x96\x87"), chineseChoice } };

// A label box `pixels` wide at the start of row `row`.
juce::Rectangle<float> labelIn (int row, float pixels)
{
    // `pixels` is already scaled and must not go through s() again, unlike the row position: row 2
    // starts at 2 * 68 = 136 design units.
    return { s (rowStart), s (row * DisplaySet::rowHeight), pixels, s (DisplaySet::rowHeight) };
}

// A box of `width` x `height` after `label` and a gap, centred in the row.
juce::Rectangle<float> after (juce::Rectangle<float> label, float gap, float width, float height)
{
    // For the lamp, in design units: its label ends at 35 + 100 = 135, so the gap of 350 puts it
    // at x 485. Row 1 has its centre at 102, and half the lamp's height of 68 taken off gives y
    // 68, the top of the row.
    return { label.getRight() + s (gap), label.getCentreY() - s (height) / 2, s (width), s (height) };
}

TextStyle labelStyle()
{
    return { StandardTextStyle::medium().color, s (labelSize), interfaceFontFamily() };
}

// The drop-down sits at the left of its box, centred in its height.
void placeIn (DropMenuWidget& menu, juce::Rectangle<float> box, double listHeight)
{
    const auto size = menu.getPreferredBounds();
    // Dividing by 2.0f keeps the half pixel of an odd height until roundToInt.
    menu.setBounds (juce::Rectangle<int> (size.getWidth(), size.getHeight())
                        .withPosition (juce::roundToInt (box.getX()), juce::roundToInt (box.getCentreY() - size.getHeight() / 2.0f)));
    menu.setPopupGeometry (s (boxWidth), s (listHeight), { 0, static_cast<float> (s (listOffset)) });
}
} // namespace

DisplaySet::Layout DisplaySet::layoutFor (float clipLabelWidth)
{
    Layout layout;
    // A width that is negative or not finite counts as 0, which still leaves the clip box at a
    // valid place, 35 + 340 = 375 design units from the left.
    layout.clipLabel = labelIn (0, std::isfinite (clipLabelWidth) ? std::max (0.0f, clipLabelWidth) : 0.0f);
    layout.clipBox = after (layout.clipLabel, clipGap, boxWidth, boxHeight);
    layout.topLabel = labelIn (1, s (topLabelWidth));
    layout.lamp = after (layout.topLabel, topGap, lampWidth, lampHeight);
    layout.languageLabel = labelIn (2, s (languageLabelWidth));
    layout.languageBox = after (layout.languageLabel, languageGap, boxWidth, boxHeight);
    return layout;
}

DisplaySet::DisplaySet()
    : clip (clipItems, menuGap, s (clipListHeight), s (boxWidth), { 0, s (listOffset) }, SelectedValueProvider::defaultChoice),
      lamp (SwitchKey::top, ImageSwitch::images (lampOnImage, lampOffImage)),
      language (languageItems, menuGap, s (languageListHeight), s (boxWidth), { 0, s (listOffset) }, languageChoice())
{
    clip.setComponentID ("settings.clip");
    lamp.setComponentID ("settings.top");
    language.setComponentID ("settings.language");
    clip.onChanged = [this] (int value) { clipChosen (value); };
    lamp.onTap = [this] { topTapped(); };
    language.onChanged = [this] (int value) { languageChosen (value); };
    clipLabel.setJustification (juce::Justification::centredLeft);
    for (auto* child : std::initializer_list<juce::Component*> { &clipLabel, &clip, &lamp, &language })
        addAndMakeVisible (child);
    localeListener = translations().onLocaleChanged ([this] { localeChanged(); });
    // Comes last because a change of size calls resized(), which measures the label and places the
    // children prepared above.
    setSize (juce::roundToInt (s (width)), juce::roundToInt (s (3 * rowHeight)));
}

// The constructor cannot search the ancestors, as there are none yet. JUCE calls this when the
// component or one of its parents is added or removed, so the lookup is repeated whenever the
// nearest provider may have changed.
void DisplaySet::parentHierarchyChanged() { listenToProvider(); }

// Follows the clip-hold choice of the nearest SelectedValueProvider above the element.
void DisplaySet::listenToProvider()
{
    auto* found = runtime::findModel<SelectedValueProvider> (*this);
    // An unchanged provider keeps its listener. When none is found an empty listener replaces the
    // old one, since the callback uses `provider` without a null check.
    if (found != provider)
    {
        provider = found;
        providerListener = provider != nullptr ? provider->addListener ([this] { clip.setValue (provider->selectedValue()); })
                                               : runtime::ChangeNotifier::Listener {};
    }
    // Runs in either case, so the menu shows the current choice at once instead of waiting for the
    // provider's next change.
    clip.setValue (provider != nullptr ? provider->selectedValue() : SelectedValueProvider::defaultChoice);
}

void DisplaySet::clipChosen (int value)
{
    if (provider != nullptr)
        provider->setSelectedValue (value);
    consoleLine (juce::String (juce::CharPointer_UTF8 ("\xe9\x80\x89\xe4\xb8\xad\xe7\x9a\x84value\xe6\x98\xaf: ")) + juce::String (value));
}

// toggle() returns the new state, and that one value goes to the window and to the preferences.
// The plug-in and the preferences may each be absent; the lamp flips regardless.
void DisplaySet::topTapped()
{
    const bool onTop = buttonStateMap.toggle (SwitchKey::top);
    if (auto* windows = plugins::PluginRegistry::instance().find<plugins::WindowManager>())
        windows->setAlwaysOnTop (onTop);
    if (prefs != nullptr)
        prefs->setBool ("isAlwaysOnTop", onTop);
    lamp.update();
}

void DisplaySet::languageChosen (int value)
{
    consoleLine (juce::String (juce::CharPointer_UTF8 ("\xe9\x80\x89\xe4\xb8\xad\xe7\x9a\x84value\xe6\x98\xaf:")) + juce::String (value));
    // The rows are not refreshed here: that happens in localeChanged(), through the listener
    // registered in the constructor.
    switchLanguage (value);
}

// resized() measures the Clip text again, because the position of the clip box depends on its
// width. repaint() is needed as well, since the other two labels are drawn in paint() and are not
// components.
void DisplaySet::localeChanged()
{
    language.setValue (languageChoice());
    resized();
    repaint();
}

void DisplaySet::resized()
{
    // The style is renewed before the text is measured, so that the width fits the current scale.
    clipLabel.setStyle (StandardTextStyle::medium());
    const auto layout = layoutFor (textWidth (clipLabel.getText(), clipLabel.getStyle()));
    clipLabel.setBounds (layout.clipLabel.toNearestInt());
    placeIn (clip, layout.clipBox, clipListHeight);
    lamp.setBounds (layout.lamp.toNearestInt());
    placeIn (language, layout.languageBox, languageListHeight);
}

void DisplaySet::paint (juce::Graphics& g)
{
    const auto layout = layoutFor (textWidth (clipLabel.getText(), clipLabel.getStyle()));
    g.setColour (boxColour);
    for (const auto& box : { layout.clipBox, layout.languageBox })
        g.fillRoundedRectangle (box, s (boxCorner));
    const auto style = labelStyle();
    drawText (g, tr ("Top"), style, layout.topLabel, juce::Justification::centredLeft, 1);
    drawText (g, tr ("Language"), style, layout.languageLabel, juce::Justification::centredLeft, 1);
}
