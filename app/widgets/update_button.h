#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The "Update" button of the firmware screen and the firmware dialog: a rounded box (corner 8
// design units) holding the translated text "Update" in size 28, both read at paint time. It
// presses on a click only: a press inside and the release of that press inside (a release at the
// end of a drag that started elsewhere is no click). Message thread only.
class UpdateButton : public juce::Component
{
public:
    UpdateButton();

    // A click on the button.
    std::function<void()> onPress;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    bool pressedInside = false;
};
