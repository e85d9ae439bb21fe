#pragma once

// The loading dialog: a spinner (and a text under it, often empty) in the middle of the window,
// shown as a modal route of the main window's navigator while the application waits. Its sizes
// are not scaled. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include "runtime/overlay_host.h"
#include "widgets/fading_circle_spinner.h"

class LoadingDialog : public juce::Component
{
public:
    static constexpr float spinnerSize = 50, textGap = 20, textSize = 26;

    // The box of `width` × `height` pixels (the callers give 180 × 300) centred in the window.
    explicit LoadingDialog (juce::String text = {}, float width = 180, float height = 300);

    // The route options of a loading dialog: a black barrier at 54 %; neither a tap outside nor
    // Escape closes it.
    static runtime::RouteOptions defaultRouteOptions();

    // Opens `dialog` on the navigator that holds `context` (the nearest overlay host above it, else
    // the application's). Gives the dialog shown, or nullptr (and drops it) when there is no navigator.
    static LoadingDialog* show (std::unique_ptr<LoadingDialog> dialog, const juce::Component* context = nullptr,
                                runtime::RouteOptions options = defaultRouteOptions());

    // Closes the dialog's route (and any route above it); nothing when it is not shown.
    void close();

    const juce::String& getText() const noexcept { return text; }
    const FadingCircleSpinner& getSpinner() const noexcept { return spinner; }
    juce::Rectangle<float> textArea() const;

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    juce::String text;
    FadingCircleSpinner spinner;
};
