// Both strips as drawn in the real console at the window sizes 791 x 602 (scale 0.5) and
// 1107 x 843 (scale 0.7), written as PNGs under the build tree: lit switches show the warm
// accent, unlit ones do not; the covered pans are dimmed.
#include "input_strips_fixture.h"

namespace input_channel_test
{
namespace
{
const juce::Colour accent (0xFFE2AA50);

TEST_F (InputStrips, BothStripsAsDrawnAtBothWindowSizes)
{
    for (const double s : { 0.5, 0.7 })
    {
        SCOPED_TRACE (s);
        uiScale = s;
        app->models.setBounds (0, 0, juce::roundToInt (1582 * s), juce::roundToInt (1204 * s));
        page->relayout();
        ASSERT_EQ (mic().getWidth(), juce::roundToInt (232 * s));

        // Off everywhere, "mono" off: the pans rest at their sides under the covers.
        for (auto* strip : { &mic(), &line() })
        {
            const auto image = testing_support::snapshot (*strip);
            testing_support::savePng (image, "input_channel", juce::String (strip->spec().id) + "_off_" + juce::String (s));
            EXPECT_FALSE (testing_support::hasColourNear (image, strip->switchNamed ("eq")->getBounds(), accent, 20));
        }

        // Every switch on, "mono" on, meters running.
        click ("mic1.48v");
        mixerPreset ([] (deck::PresetImage& p) {
            p[9] = 0x0f;     // every module
            p[0] = p[1] = 1; // both polarities
            p[2] = p[3] = 1; // both high-pass filters
            p[424] = 1;      // MIC 1 muted
            p[429] = 1;      // LINE/INST 2 soloed
            p[464] = 1;      // mono
            setFloat (p, 448, -20.0f);
            setFloat (p, 452, 35.0f);
            setFloat (p, 456, 0.75f);
            setFloat (p, 432, -10.0f);
            setFloat (p, 436, 4.0f);
        });
        metersAndWait ({ -12, -3, -40, -25, 0, 0, 0, 0, 0, 0 });
        ASSERT_TRUE (pumpUntil ([this] {
            for (auto* strip : { &mic(), &line() })
                for (const auto* bar : { &strip->meter().leftBar(), &strip->meter().rightBar() })
                    if (strip->meter().shownLitHeight (*bar) != strip->meter().litHeight (*bar))
                        return false;
            return true;
        }));
        for (auto* strip : { &mic(), &line() })
        {
            const auto image = testing_support::snapshot (*strip);
            testing_support::savePng (image, "input_channel", juce::String (strip->spec().id) + "_on_" + juce::String (s));
            EXPECT_TRUE (testing_support::hasColourNear (image, strip->switchNamed ("eq")->getBounds(), accent, 20));
            EXPECT_FALSE (strip->panCover().isVisible());
        }

        // Back to the mixer's start for the next size.
        mixerPreset ([] (deck::PresetImage& p) { p = deck::DeckState::defaultPreset(); });
        click ("mic1.48v");
    }
}
} // namespace
} // namespace input_channel_test
