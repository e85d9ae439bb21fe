// The input strips in the real console on a connected emulated mixer, in a window under the X
// display, with the message loop pumped on the benchmark's thread:
//   noticeToRepaintedStrip: the mixer's 48V notice (on, off, …) until the lamp was painted in the
//                           window;
//   tapToBytesOnTheWire:    a click on MIC 1's COMP until the mixer received the write;
//   stripsPaint:            both strips painted into an image at uiScale 0.7;
//   meterStreamAt30Hz:      one second of meter notices at 30 Hz: how many repaints reached the
//                           meters and how many anything else of the console (must be 0).
// The first two are reported as counters median_us and p99_us over their runs.
#include "connected_console.h"
#include "repaint_watch.h"

#include "pages/input_channel/input_channel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;
using testing_support::pumpUntil;

// The test fixture's connected console, made and ended outside a test.
class Console : public testing_support::ConnectedConsole
{
public:
    Console() { SetUp(); }
    ~Console() override { TearDown(); }
    void TestBody() override {}

    bool ready() { return page != nullptr && page->status() == ConnectionStatus::connected; }
    InputChannel& channel() { return console().inputChannel; }
    deck::DeckEmulator& mixer() { return *deck; }
    testing_support::TestWindow& testWindow() { return *window; }
    void idle() { settle(); }
};

void reportMedian (benchmark::State& state, std::vector<double> micros)
{
    if (micros.empty())
        return;
    std::sort (micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min (micros.size() - 1, micros.size() * 99 / 100)];
}

void noticeToRepaintedStrip (benchmark::State& state)
{
    Console console;
    if (! console.ready())
        return state.SkipWithError ("not connected");
    auto& lamp = *console.channel().mic1().switchNamed ("48v");
    testing_support::RepaintWatch watch (lamp);
    std::vector<double> micros;
    std::uint8_t value = 1;
    for (auto _ : state)
    {
        const auto paints = watch.paints();
        const auto start = Clock::now();
        console.mixer().sendMessage (0x20011, deck::Bytes { value });
        if (! pumpUntil ([&] { return watch.paints() > paints; }))
            return state.SkipWithError ("the lamp was not painted");
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime (took.count());
        micros.push_back (took.count() * 1e6);
        value ^= 1;
    }
    reportMedian (state, std::move (micros));
}

void tapToBytesOnTheWire (benchmark::State& state)
{
    Console console;
    if (! console.ready())
        return state.SkipWithError ("not connected");
    auto& comp = *console.channel().mic1().switchNamed ("comp");
    std::vector<double> micros;
    for (auto _ : state)
    {
        const auto received = console.mixer().receivedCount();
        const auto start = Clock::now();
        console.testWindow().click (comp, comp.getLocalBounds().toFloat().getCentre());
        if (! pumpUntil ([&] { return console.mixer().receivedCount() > received; }))
            return state.SkipWithError ("nothing reached the mixer");
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime (took.count());
        micros.push_back (took.count() * 1e6);
    }
    reportMedian (state, std::move (micros));
}

void stripsPaint (benchmark::State& state)
{
    Console console;
    const auto previous = uiScale;
    uiScale = 0.7;
    auto& channel = console.channel();
    channel.resized();
    juce::Image image (juce::Image::ARGB, channel.getWidth(), channel.getHeight(), true);
    {
        juce::Graphics warm (image); // the artwork rendered once into its caches
        channel.paintEntireComponent (warm, false);
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        channel.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelData());
    }
    uiScale = previous;
}

void meterStreamAt30Hz (benchmark::State& state)
{
    Console console;
    if (! console.ready())
        return state.SkipWithError ("not connected");
    auto& screen = console.channel();
    const auto box = [&] (juce::Component& c) { return screen.getParentComponent()->getLocalArea (&c, c.getLocalBounds()); };
    const std::vector<juce::Rectangle<int>> meters { box (screen.mic1().meter()), box (screen.lineInst2().meter()) };
    for (auto _ : state)
    {
        console.idle();
        testing_support::RepaintWatch watch (*screen.getParentComponent());
        auto next = Clock::now();
        for (int i = 0; i < 30; ++i)
        {
            const auto level = -3.0f - static_cast<float> (i % 10) * 5.0f;
            console.mixer().sendMeters ({ level, level - 2, level - 4, level - 6, level, level, level, level, level, level });
            next += std::chrono::milliseconds (33);
            pumpUntil ([&] { return Clock::now() >= next; }, std::chrono::milliseconds (100));
        }
        state.counters["meter_repaints"] = static_cast<double> (watch.areas().size() - watch.outside (meters));
        state.counters["other_repaints"] = static_cast<double> (watch.outside (meters));
        state.counters["paints"] = watch.paints();
    }
}
} // namespace

BENCHMARK (noticeToRepaintedStrip)->UseManualTime()->Iterations (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (tapToBytesOnTheWire)->UseManualTime()->Iterations (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (stripsPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (meterStreamAt30Hz)->Iterations (1)->Unit (benchmark::kSecond);
