#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "runtime/listener_list.h"
#include "style/text.h"
#include "widgets/dropmenu.h"
#include "widgets/image_switch.h"

class SelectedValueProvider;

// The display settings: three rows, each 600 x 68 design units.
//   Clip      the meters' clip-hold time (1s, 3.5s, 10s), the choice of the nearest
//             SelectedValueProvider, which stores it and tells every meter
//   Top       the lamp of buttonStateMap "top": a tap keeps the window above other windows or
//             not (the window-manager plug-in) and stores the switch under "isAlwaysOnTop"
//   Language  English or 中文: the whole interface switches at once, "language_code" keeps it
// It keeps no state of its own: it shows what the provider, the switch and the locale say and
// follows them when they change. Its controls have the IDs "settings.clip", "settings.top" and
// "settings.language". Message thread only.
class DisplaySet : public juce::Component
{
public:
    static constexpr const char* lampOnImage = "assets/images/settings_btn_on.png";
    static constexpr const char* lampOffImage = "assets/images/settings_btn_off.png";
    static constexpr double width = 600, rowHeight = 68; // design units

    // Where each part lies at the current uiScale, in the element's coordinates.
    struct Layout
    {
        juce::Rectangle<float> clipLabel, clipBox, topLabel, lamp, languageLabel, languageBox;
    };
    // `clipLabelWidth`: the width of the "Clip" text in pixels.
    static Layout layoutFor (float clipLabelWidth);

    DisplaySet();

    DropMenuWidget& clipMenu() noexcept { return clip; }
    DropMenuWidget& languageMenu() noexcept { return language; }
    ImageSwitch& topLamp() noexcept { return lamp; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void parentHierarchyChanged() override;

private:
    void listenToProvider();
    void clipChosen (int value);
    void topTapped();
    void languageChosen (int value);
    void localeChanged();

    StText clipLabel { "Clip", StandardTextStyle::medium() };
    DropMenuWidget clip;
    ImageSwitch lamp;
    DropMenuWidget language;
    SelectedValueProvider* provider = nullptr;
    runtime::ChangeNotifier::Listener providerListener;
    runtime::ListenerList<>::Connection localeListener;
};
