#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "pages/connect/connect_progress_bar.h"
#include "widgets/update_button.h"

// One of the connect screen's three full-window screens: no device, device connected (with the
// handshake's bar) and firmware mode (with the "Update" button and the transfer's bar). A panel
// of 1536 x 1160 design units centred in the design window shows, from the top: the logo, the
// screen's picture, its text and what follows it. Long-lived: the connect screen updates it.
// Message thread only.
class ConnectStatusScreen : public juce::Component
{
public:
    enum class Kind
    {
        noDevice,
        deviceConnected,
        firmware
    };

    explicit ConnectStatusScreen (Kind kind);

    Kind kind() const noexcept { return screenKind; }

    // The translation key of the screen's text.
    const char* textKey() const noexcept;

    // The bar's progress: the handshake's (device connected; the bar shows while it is above 0)
    // or the firmware transfer's (firmware; the bar shows while it is not 0 and the "Update"
    // button while it is not above 0).
    void setProgress (double progress);

    // The firmware screen's "Update" button was pressed.
    std::function<void()> onUpdatePressed;

    ConnectProgressBar& progressBar() noexcept { return bar; }
    UpdateButton& updateButton() noexcept { return button; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct Picture
    {
        const char* name;
        double width, height;
    };
    Picture picture() const noexcept;
    // The panel's column and where its text ends.
    juce::Rectangle<float> column() const;
    float textBottom() const;
    juce::Rectangle<float> textArea() const;

    const Kind screenKind;
    double progress = 0.0;
    ConnectProgressBar bar;
    UpdateButton button;
};
