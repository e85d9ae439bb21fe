#pragma once

// A button of the insert-effect panel (a tab, the channel switch, Reset): painted by the panel's
// painter for its state, one tap target (a press and a release both inside it). setOn repaints
// only on a change. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PanelButton : public juce::Component
{
public:
    using Painter = std::function<void (juce::Graphics&, juce::Rectangle<float> area, bool on)>;

    explicit PanelButton (Painter painter);

    void setOn (bool on);
    bool isOn() const noexcept { return shown; }

    std::function<void()> onTap;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    Painter painter;
    bool shown = false;
};
