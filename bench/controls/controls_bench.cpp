// Paint time of each value control at uiScale 0.7, rendered into an image, and the time from a
// synthetic drag event to the owner's onChanged.
#include "style/ui_scale.h"
#include "widgets/effect_knob.h"
#include "widgets/eq_slider.h"
#include "widgets/lr_slider.h"
#include "widgets/qz_globalEQ_slider.h"
#include "widgets/send_knob.h"
#include "widgets/slider.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
// Sets the global uiScale for a scope and puts the old value back at its end. Declare it before
// the control, as the benchmarks here do: the control is then built at the new scale and destroyed
// before the old one returns.
struct AtScale
{
    explicit AtScale (double s) : previous (uiScale) { uiScale = s; }
    ~AtScale() { uiScale = previous; }
    double previous;
};

// Takes a factory rather than a finished control because the constructor must run after uiScale
// has been set to 0.7. The bounds come next, since the image takes its size from them.
template <typename Make>
void paintControl (benchmark::State& state, Make make)
{
    AtScale scale (0.7);
    auto control = make();
    control->setBounds (control->getPreferredBounds());
    juce::Image image (juce::Image::ARGB, control->getWidth(), control->getHeight(), true);
    control->paintEntireComponent (*std::make_unique<juce::Graphics> (image), false); // warm the image cache
    for (auto _ : state)
    {
        // A new Graphics for each frame starts with fresh drawing state, but the image is not
        // cleared, so each frame is painted over the last one.
        juce::Graphics g (image);
        control->paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void knobPaint (benchmark::State& state)
{
    paintControl (state, [] { return std::make_unique<Knob> (37, 0, 100, 50, juce::String ("DECAY"), 56.0f, 56.0f); });
}
void sendKnobPaint (benchmark::State& state)
{
    paintControl (state, [] { return std::make_unique<SendKnob> (62); });
}
void levelFaderPaint (benchmark::State& state)
{
    paintControl (state, [] { return std::make_unique<StSlider> (-6, -51, 10); });
}
void eqSliderPaint (benchmark::State& state)
{
    paintControl (state, [] { return std::make_unique<EqSlider> (3, -12, 12, 0); });
}
void globalEqSliderPaint (benchmark::State& state)
{
    paintControl (state, [] { return std::make_unique<QzglobalEqSlider> (-12, -50, 50, 0); });
}
void panPaint (benchmark::State& state)
{
    paintControl (state, [] { return std::make_unique<LrSlider> (-20, -50, 50); });
}

// Builds the event by hand, so no real pointer input is needed. `at` is the current position and
// `from` the position of the press, both relative to `target`. The press itself is made with the
// same point for both. Press and event share one time, with a click count of 1 and the dragged
// flag set.
juce::MouseEvent dragEvent (juce::Component& target, juce::Point<float> at, juce::Point<float> from)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(), 0.0f,
             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &target, &target, now,
             from, now, 1, true };
}

void knobDragToCallback (benchmark::State& state)
{
    AtScale scale (0.7);
    Knob knob (50, 0, 100, 50, std::nullopt, 56.0f, 56.0f);
    knob.setBounds (knob.getPreferredBounds());
    double last = 0;
    knob.onChanged = [&last] (double v) { last = v; };
    const juce::Point<float> centre (33.0f, 28.0f);
    // The press comes before the timed loop, so the iterations measure drag events alone.
    knob.mouseDown (dragEvent (knob, centre, centre));
    float y = centre.y;
    for (auto _ : state)
    {
        // Alternates around the centre so that no two events in a row have the same position: from
        // 28 the pointer goes to 31, then 25, then 31 again.
        y = y > centre.y ? centre.y - 3.0f : centre.y + 3.0f;
        knob.mouseDrag (dragEvent (knob, { centre.x, y }, centre));
        benchmark::DoNotOptimize (last);
    }
}

void faderDragToCallback (benchmark::State& state)
{
    AtScale scale (0.7);
    StSlider fader (0, -51, 10);
    fader.setBounds (fader.getPreferredBounds());
    // The events go to the inner slider while the callback sits on the fader, so the measured time
    // includes the way from one to the other.
    auto& slider = fader.getSlider();
    double last = 0;
    fader.onChanged = [&last] (double v) { last = v; };
    const auto top = juce::Point<float> (fader.getWidth() - 28.0f, 40.0f), bottom = top + juce::Point<float> (0, 200);
    slider.mouseDown (dragEvent (slider, top, top));
    bool down = false;
    for (auto _ : state)
    {
        // The first drag goes to the bottom, 200 pixels below the press, and the next one back to
        // the top, so each event is a long move.
        down = ! down;
        slider.mouseDrag (dragEvent (slider, down ? bottom : top, top));
        benchmark::DoNotOptimize (last);
    }
}

BENCHMARK (knobPaint);
BENCHMARK (sendKnobPaint);
BENCHMARK (levelFaderPaint);
BENCHMARK (eqSliderPaint);
BENCHMARK (globalEqSliderPaint);
BENCHMARK (panPaint);
BENCHMARK (knobDragToCallback);
BENCHMARK (faderDragToCallback);
}
