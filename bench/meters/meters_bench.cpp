// Paint time of a channel meter (its pair of bars, with scale and numbers) and of the master meter at
// uiScale 0.7, rendered into an image while the bars move; the frames of a moving channel meter in
// a window as the display's refresh paints them (what a frame repaints and what it costs); and the
// cost of one meter update.
#include "style/ui_scale.h"
#include "widgets/lr_gradient_progress_bar.h"
#include "widgets/qz_gradient_progress_bar.h"

#include "recording_window.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
struct AtScale
{
    explicit AtScale (double s) : previous (uiScale) { uiScale = s; }
    ~AtScale() { uiScale = previous; }
    double previous;
};

// A clock that moves 33 ms (a 30 Hz meter notice) at each update, and levels that rise and fall.
struct Feed
{
    std::int64_t now = 1'700'000'000'000;
    int i = 0;
    LevelMeter::Clock clock()
    {
        return [this] { return now; };
    }
    void next (LevelMeter& meter)
    {
        now += 33;
        ++i;
        const double l = (i % 40) / 40.0, r = ((i * 7) % 40) / 40.0;
        meter.setValues (l, r);
    }
};

template <typename Meter>
void paintMeter (benchmark::State& state, double designHeight)
{
    AtScale scale (0.7);
    Feed feed;
    Meter meter (0.3, 0.6, designHeight * 0.7, "mute1", feed.clock());
    meter.setBounds (meter.getPreferredBounds());
    juce::Image image (juce::Image::ARGB, meter.getWidth(), meter.getHeight(), true);
    {
        juce::Graphics warm (image); // the artwork rendered once into its cache
        meter.paintEntireComponent (warm, false);
    }
    for (auto _ : state)
    {
        feed.next (meter);
        juce::Graphics g (image);
        meter.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void channelMeterPaint (benchmark::State& state) { paintMeter<QZGradientProgress> (state, 304); }
void masterMeterPaint (benchmark::State& state) { paintMeter<LRGradientProgress> (state, 547); }

// A notice every 33 ms and the display's refresh at 60 Hz between them: the meter's frames, each
// painted as the window system would paint the areas it asked for. Counter: pixels a frame.
void channelMeterFrames (benchmark::State& state)
{
    AtScale scale (0.7);
    Feed feed;
    QZGradientProgress meter (0.3, 0.6, 304 * 0.7, "mute1", feed.clock());
    meter.setBounds (meter.getPreferredBounds());
    testing_support::RecordingWindow window (meter);
    window.paintFrame(); // the whole window once, the artwork into its caches
    std::int64_t pixels = 0, frames = 0;
    for (auto _ : state)
    {
        feed.next (meter);
        for (const int ms : { 16, 17 })
        {
            feed.now += ms;
            pixels += window.paintFrame();
            ++frames;
        }
        feed.now -= 33; // the next notice comes with the last frame
    }
    state.counters["pixels_per_frame"] = frames > 0 ? static_cast<double> (pixels) / static_cast<double> (frames) : 0.0;
}

void meterUpdate (benchmark::State& state)
{
    AtScale scale (0.7);
    Feed feed;
    QZGradientProgress meter (0.3, 0.6, 304 * 0.7, "mute1", feed.clock());
    for (auto _ : state)
        feed.next (meter);
}
} // namespace

BENCHMARK (channelMeterPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (masterMeterPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (channelMeterFrames)->Unit (benchmark::kMicrosecond);
BENCHMARK (meterUpdate);
