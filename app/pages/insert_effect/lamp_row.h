#pragma once

// A lamp with its text beside it (the high-pass corners, the amplifier's Cool/Hot switch): the lamp
// "assets/images/module_hpf_light lit.png" or "… unlit.png" at 52 x 52, a space, and the text. The
// tap target is the lamp alone or the whole row. The owner gives the lamp's state (setOn), which
// repaints only on a change. Sizes in design units. Message thread only.

#include <functional>

#include "style/text.h"
#include "widgets/image_switch.h"

class LampRow : public juce::Component
{
public:
    enum class Target
    {
        lamp,
        row
    };

    LampRow (juce::String text, float space, TextStyle (*style)(), Target target);

    void setOn (bool on) { lamp.setOn (on); }
    bool isOn() const noexcept { return lamp.isOn(); }
    // The component that takes the tap (for its component ID).
    juce::Component& tapTarget() noexcept;
    // The width the row wants at the current uiScale.
    int preferredWidth() const;

    std::function<void()> onTap;

    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    float space;
    TextStyle (*style)();
    Target target;
    ImageSwitch lamp;
    StText label;
};
