#pragma once

// Toasts: a short message in a pill at the bottom of the window, above every page and dialog,
// for 2 seconds. It fades in while it rises over its first second and fades out while it sinks
// over the next. One toast at a time: a new one replaces the shown one at once. The toast is an
// entry of the root overlay of the application's navigator (navigatorKey). Its sizes are not
// scaled. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include "style/palette.h"

class ToastWidget;

class Toast
{
public:
    static constexpr int lifetimeMs = 2000;

    // Shows `message` and returns at once; nothing when the application's navigator is not built yet.
    static void showToast (const juce::String& message);

    // The toast shown now, or nullptr.
    static ToastWidget* current();
};

// The animated pill of one toast, filling the overlay: drawn horizontally centred, at a vertical
// alignment that goes from 1.0 (the window's bottom edge) to 0.8 and back, with an opacity from 0
// to 1 and back, both through an ease-out-circular curve.
class ToastWidget : public juce::Component, private juce::Timer
{
public:
    static constexpr float pillHeight = 44, sidePadding = 16, iconSize = 24, iconGap = 8, textSize = 16;
    static constexpr int animationMs = 1000;
    static constexpr const char* iconImage = "assets/images/common/notice bar_icon_notification.png";

    // One moment of the animation, `elapsedMs` after the toast was shown: it runs forward for a
    // second, then in reverse.
    struct Frame
    {
        float opacity;
        float alignmentY;
    };
    static Frame frameAt (double elapsedMs) noexcept;

    // The pill's area in an overlay of `area` at alignment `alignmentY`: as wide as its content, at
    // most 0.85 × the window width + 16.
    static juce::Rectangle<float> pillArea (const juce::String& message, juce::Rectangle<float> area, float windowWidth, float alignmentY);
    // The room the message has inside the widest pill.
    static float textRoom (float windowWidth) noexcept;
    static juce::Colour pillColour() { return juce::Colour (palette::toast); }

    // `windowWidth` is the width of the navigator's area, which limits the pill's width.
    ToastWidget (juce::String message, float windowWidth);
    ~ToastWidget() override;

    const juce::String& getMessage() const noexcept { return message; }
    double elapsedMs() const;

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    juce::String message;
    float windowWidth;
    double shownAt;
};
