// The work the global EQ editor does for each drag move and paint: the summed response of the
// three bands over the 678-point grid, the curve's runs and path, and the stroked curve.
#include "widgets/global_eq/eq_curve.h"
#include "widgets/qz_globalEQPainter.h"

#include <benchmark/benchmark.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
const global_eq::EqBands shaped { 80, -8, 1200, 2.5, 9, 9000, 4 };

void summedResponse (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (global_eq::summedResponse (shaped));
}

void curvePath (benchmark::State& state)
{
    const auto response = global_eq::summedResponse (shaped);
    for (auto _ : state)
        benchmark::DoNotOptimize (global_eq::curvePath (global_eq::curveSegments (response, 362.7f, 185.6f)));
}

void paintCurve (benchmark::State& state)
{
    const QZGlobalEQPainter painter (362.7f, 185.6f, 1.4f); // uiScale 0.7
    juce::Image image (juce::Image::ARGB, 390, 210, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        painter.paint (g, shaped);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
} // namespace

BENCHMARK (summedResponse);
BENCHMARK (curvePath);
BENCHMARK (paintCurve);

// Paths and images need no message loop.
BENCHMARK_MAIN();
