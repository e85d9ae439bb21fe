#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "pages/setting/display_set.h"
#include "runtime/overlay_host.h"
#include "widgets/image_switch.h"

// The settings dialog: a panel 768 x 570 design units in the middle of the window, with the title
// "Settings", a close button ("settings.close"), a divider, the section "Display Settings" and the
// display settings under it. Shown as a route of the window's navigator: its close button, a tap
// outside the panel or Escape closes it. It keeps no state. Message thread only.
class SettingsDialog : public juce::Component
{
public:
    static constexpr const char* closeImage = "assets/images/btn_close.png";

    // Where each part lies in a dialog of `bounds` at the current uiScale (the panel centred in it).
    struct Layout
    {
        juce::Rectangle<float> panel, title, closeButton, divider, sectionTitle, displaySet;
    };
    static Layout layoutFor (juce::Rectangle<float> bounds);

    SettingsDialog();

    // Opens a dialog on the navigator that holds `context`; the dialog shown, or nullptr when there
    // is no navigator.
    static SettingsDialog* show (const juce::Component* context);

    // Closes the dialog's route; nothing when it is not shown.
    void close();

    DisplaySet& displaySet() noexcept { return display; }
    ImageSwitch& closeButton() noexcept { return closer; }

    bool hitTest (int x, int y) override; // only the panel takes clicks; the rest is the barrier's
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    ImageSwitch closer;
    DisplaySet display;
};
