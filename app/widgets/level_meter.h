#pragma once

// What the two level meters share: two bars (left and right) with a falling ballistic, a clip LED
// each that stays lit for the user's clip-hold time, and a grey cover while the channel's mute
// switch is on. The meter keeps its state for its whole life: the page hands it each new pair of
// meter values (setValues), and between them the bars move at the display's refresh (MeterFrames,
// the one frame source of all meters). The geometry and the artwork are the two meters' own
// (QZGradientProgress, LRGradientProgress); the artwork is drawn once per size into a cache.
//
// Each bar with its LED lies in a column, an opaque child that draws a slice of the artwork cut
// once per size (over the well the pages set the meters in), then the bar, the LED and the mute
// cover: a frame repaints only the part of a bar that moved, and nothing under the column
// (neither the meter nor the page) paints for it. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/listener_list.h"
#include "widgets/meter_ballistics.h"
#include "widgets/meter_frames.h"

class SelectedValueProvider;

class LevelMeter : public MeterFrames::Client
{
public:
    // Milliseconds since the epoch; tests and benchmarks give a clock of their own.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t systemClock();

    // One bar's state.
    struct Bar
    {
        double target = 1;                // the page's meter value (what the colours follow)
        double shown = 1;                 // the value the bar shows after the last step
        int durationMs = 0;               // length of the height animation of the last step
        meter::HeightAnimation animation; // lit fraction of the usable height (1 - shown), over time
        meter::ClipHold clip;
        bool ledLit = false;              // as the last build left it
        // What the column draws: the lit height in pixels and the colours, as the last frame or
        // build decided them (a whole repaint takes the height of the moment).
        double drawnHeight = 0;
        meter::BarColours drawnColours = meter::BarColours::normal;
    };

    ~LevelMeter() override;

    // The page's update with the channel's two meter values (0 = full scale, 1 = silent; a value
    // that is not finite counts as silent, others are clamped to 0..1). Runs a ballistics step
    // unless both values are the ones the bars already show and target, then a build. The bars
    // fall only at these calls: give the values at every meter notice, also when they did not
    // change.
    void setValues (double leftValue, double rightValue);

    // The height of the bar area in pixels (the design height × uiScale); the page sets it again
    // when uiScale changes.
    void setHeight (double barAreaHeight);
    double getBarAreaHeight() const noexcept { return areaHeight; }

    // A build without new values: the clip LEDs are looked at again (a running clip restarts its
    // hold) and the meter repaints; the page calls it after it flipped the mute switch.
    void refresh();
    // A refresh only when the mute switch changed since the last build (flipped by a tap or a
    // notice elsewhere); the page calls it at every update.
    void followMute();

    // The meter's size at the current uiScale and height (everything it draws).
    virtual juce::Rectangle<int> getPreferredBounds() const = 0;

    const std::string& getMuteKey() const noexcept { return muteKey; }
    bool isMuted() const;

    const Bar& leftBar() const noexcept { return left; }
    const Bar& rightBar() const noexcept { return right; }
    std::int64_t lastStepTime() const noexcept { return lastStep; }
    // The clip-hold choice that the last build read from the tree's SelectedValueProvider (1 without one).
    int holdChoice() const noexcept { return choice; }

    // The lit height of a bar after its animation (the step's result) and as it animates now, in pixels.
    double litHeight (const Bar& bar) const noexcept;
    double shownLitHeight (const Bar& bar) const;

    // Whether a bar's height still animates (the meter then wants frames).
    bool moving() const;
    // One frame of the display's refresh, from MeterFrames: repaints the parts of the bars that
    // moved since the last frame. A muted meter draws nothing and moves no more (its cover hides
    // the bars).
    MeterFrames::Frame drawFrame() override;
    // Repaints the top edge of each bar as drawn (where the next frame paints anyway).
    void framesStarted() override;

    // The opaque column of a bar and its LED (component coordinates).
    juce::Rectangle<int> columnArea (bool rightChannel) const;

    // Where each bar's parts lie at the current uiScale and height (component coordinates).
    virtual juce::Rectangle<float> barArea (bool rightChannel) const = 0;
    virtual juce::Rectangle<float> ledArea (bool rightChannel) const = 0;
    virtual juce::Rectangle<float> coverArea (bool rightChannel) const = 0;

    // The artwork (backgrounds, scales, labels) from a cache and the mute cover; the columns draw
    // the bars and LEDs over it.
    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    // The parts that do not move: drawn once per size, scale and language into the cache.
    virtual void paintArtwork (juce::Graphics& g) const = 0;
    // What else the artwork depends on (the labels' texts and font).
    virtual juce::String artworkVariant() const { return {}; }
    virtual float barCorner() const = 0;
    virtual float coverCorner() const = 0;

    LevelMeter (double leftValue, double rightValue, double barAreaHeight, std::string muteKey, Clock clock);

    std::int64_t now() const { return clock(); }

private:
    class Column;

    void step();
    // A build repaints the whole meter, or after new values only the LEDs and bar colours that
    // changed (the motion is the frames'); it hands a moving meter to the frame source.
    void build (bool wholeMeter = true);
    void followFrames();
    // Repaints what changed of a bar drawn `height` pixels high in the colours of its target;
    // gives whether anything did.
    bool repaintBar (bool rightChannel, Bar& bar, double height);
    void paintColumn (juce::Graphics& g, Column& column, bool wholeBar);
    void layOutColumns();
    void listenToProvider();
    void parentHierarchyChanged() override;

    Clock clock;
    double areaHeight;
    std::string muteKey;
    Bar left, right;
    std::int64_t lastStep = 0;
    int choice = 1;
    bool builtMuted = false; // the mute switch as the last build saw it
    bool missedRepaints = false; // the last build was in a minimised window
    const SelectedValueProvider* listenedTo = nullptr; // compared only, never dereferenced
    runtime::ChangeNotifier::Listener providerListener;
    juce::Image artwork;
    juce::String artworkKey;
    std::array<std::unique_ptr<Column>, 2> columns; // left, right
};
