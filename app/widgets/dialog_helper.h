#pragma once

// The confirmation dialog: a card with a warning icon, a message and two buttons ("NO" and "OK"
// from every caller), shown as a modal route of the main window's navigator (an overlay inside
// the window). A tap on a button calls its handler and nothing more: the handlers close the
// dialog. The close button at the top right closes it without calling either. Its buttons are the
// layout targets "dialog.ok", "dialog.no" and "dialog.close". Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "runtime/overlay_host.h"
#include "utils/layout_targets.h"

class MyDialog : public juce::Component, public LayoutTargets
{
public:
    // Where each part of the dialog lies in a dialog of `bounds` at the current uiScale (the card
    // centred in it).
    struct Layout
    {
        juce::Rectangle<float> card, closeButton, icon, message, cancelButton, confirmButton;
    };
    static Layout layoutFor (juce::Rectangle<float> bounds);

    static constexpr const char* closeImage = "assets/images/btn_close.png";
    static constexpr const char* warningImage = "assets/images/icon_pop wind_warning.png";

    // `message`, `cancelText` and `confirmText` are translation keys; the dialog shows their texts.
    MyDialog (juce::String message, std::function<void()> onCancel, std::function<void()> onConfirm,
              juce::String cancelText = "NO", juce::String confirmText = "OK");

    // The route options of a dialog: a black barrier at 54 %, closed by a tap outside the card or by
    // Escape (neither calls a handler).
    static runtime::RouteOptions defaultRouteOptions();

    // Opens `dialog` on the navigator that holds `context` (the nearest overlay host above it, else the
    // application's). Gives the dialog shown, or nullptr (and drops it) when there is no navigator.
    static MyDialog* show (std::unique_ptr<MyDialog> dialog, const juce::Component* context = nullptr,
                           runtime::RouteOptions options = defaultRouteOptions());

    // Closes the dialog's route (and any route above it); nothing when it is not shown.
    void close();

    const juce::String& getMessage() const noexcept { return message; }

    std::vector<LayoutTarget> layoutTargets() const override;

    bool hitTest (int x, int y) override; // only the card takes clicks; the rest is the barrier's
    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    juce::String message, cancelText, confirmText;
    std::function<void()> onCancel, onConfirm;
};
