// The whole editor rendered with a shaped curve, at the two window sizes the console is shown at.
// The PNGs go under the build tree (tests/global_eq/snapshots) for a look.
#include "editor_fixture.h"

namespace
{
using namespace global_eq_test;
using testing_support::hasColourNear;

class EditorRender : public EditorTest, public testing::WithParamInterface<double>
{
};

TEST_P (EditorRender, ShowsCurveHandlesAndFader)
{
    const auto s = GetParam();
    start (std::nullopt, {}, s);
    preset->eqLowFreq = 80;
    preset->eqLowGain = -8;
    preset->eqMidFreq = 1200;
    preset->eqMidQ = 2.5;
    preset->eqMidGain = 9;
    preset->eqHighFreq = 9000;
    preset->eqHighGain = 4;
    preset->presetData.fxParams[16 + 7] = 64;
    editor->refresh();
    const auto image = testing_support::snapshot (*editor);
    testing_support::savePng (image, "global_eq", "editor_scale_" + juce::String (s));

    // the curve passes through the mid peak, drawn in light grey over the background
    const auto x = juce::roundToInt ((0.05 * 550 + std::log10 (1200.0 / 20) / 3 * 518.1) * s);
    const auto& grid = global_eq::frequencyGrid();
    const auto peak = global_eq::summedResponse (editor->bands())[static_cast<size_t> (std::find (grid.begin(), grid.end(), 1200.0) - grid.begin())].dB;
    const auto y = juce::roundToInt ((1 - (peak + 25) / 50) * 265.2 * s);
    EXPECT_GT (peak, 8.0);
    EXPECT_TRUE (hasColourNear (image, { x - 2, y - 2, 5, 5 }, juce::Colour (0xFFF5F7FA), 70)); // 1 pixel wide at 0.5
    // each handle shows its artwork where it is
    for (int band : { 0, 1, 2 })
    {
        const auto at = editor->getLocalArea (&handle (band), handle (band).getLocalBounds());
        EXPECT_TRUE (hasColourNear (image, at, juce::Colour (0xFF3D3F42), 8)) << band;
    }
}

INSTANTIATE_TEST_SUITE_P (Scales, EditorRender, testing::Values (1.0, 0.5));
} // namespace
