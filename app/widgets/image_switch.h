#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

// A console switch or lamp: the on or off artwork of its state, stretched into its box, and one
// tap target (a press and a release both inside it, however the pointer moved between them).
//
// The state is either a key of buttonStateMap, read again at every update(), or a state the owner
// gives (setOn). The artwork's name is asked for at paint time, so a language change shows at the
// next paint. It repaints only when its state changed. Message thread only.
class ImageSwitch : public juce::Component
{
public:
    // The logical image name for a state ("assets/images/…png").
    using ImageName = std::function<juce::String (bool on)>;
    // The same two images whatever the language.
    static ImageName images (juce::String onImage, juce::String offImage);

    // A switch that shows buttonStateMap[key].
    ImageSwitch (std::string key, ImageName image);
    // A switch or lamp whose state its owner gives.
    explicit ImageSwitch (ImageName image);

    // Reads the key again (nothing for an owner-given state); repaints when the state changed.
    void update();
    // The owner's state; repaints when it changed.
    void setOn (bool on);
    bool isOn() const noexcept { return shown; }
    const std::string& key() const noexcept { return stateKey; }

    // A tap: the owner flips the key and sends, then calls update().
    std::function<void()> onTap;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    std::string stateKey;
    ImageName image;
    bool shown = false;
};
