// The insert-effect panel's pure layout rules: rows of cells, names with fixed spaces, the pages'
// tab columns and editor areas, and the catalogue's fxids as numbers.
#include "pages/insert_effect/effect_models.h"
#include "pages/insert_effect/insert_effect_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace layout = insert_effect_layout;

TEST (InsertEffectLayout, RowsOfCellsStartCentreOrSpreadAndNeverGoBackwards)
{
    const std::vector<float> widths { 10, 20, 10 };
    struct Case
    {
        layout::Flow flow;
        float rowWidth;
        std::vector<float> xs;
    };
    for (const auto& c : { Case { layout::Flow::start, 100, { 2, 15, 38 } }, Case { layout::Flow::centred, 100, { 27.5f, 40.5f, 63.5f } },
                           Case { layout::Flow::spread, 100, { 2, 40.5f, 89 } },
                           // just wide enough, then too narrow for the spaces: they shrink alike
                           Case { layout::Flow::spread, 49, { 2, 15, 38 } }, Case { layout::Flow::centred, 46, { 4 / 3.0f, 40 / 3.0f, 106 / 3.0f } },
                           Case { layout::Flow::start, 30, { 0, 10, 30 } } })
        EXPECT_EQ (layout::rowPositions (c.rowWidth, widths, 2, 1, c.flow), c.xs) << c.rowWidth;

    const std::vector<float> one { 10 };
    EXPECT_EQ (layout::rowPositions (100, one, 0, 0, layout::Flow::spread), std::vector<float> { 0 }) << "a lone cell starts at the left";
    EXPECT_TRUE (layout::rowPositions (100, {}, 5, 5, layout::Flow::centred).empty());
}

TEST (InsertEffectLayout, NamesKeepTheirSpacesAndShareTheRestAroundEveryChild)
{
    const std::vector<float> widths { 10, 10, 10 };
    const std::vector<float> between { 4, 6 };
    // 3 names and 2 spaces: 40 used, 60 free, 12 around each of the 5 children
    EXPECT_EQ (layout::spacedAroundPositions (100, widths, between), (std::vector<float> { 6, 44, 84 }));
    // a space after the last name is a child too: 6 children, 10 around each
    const std::vector<float> withTrailing { 4, 6, 0 };
    EXPECT_EQ (layout::spacedAroundPositions (100, widths, withTrailing), (std::vector<float> { 5, 39, 75 }));
    // too narrow: no space around, the fixed spaces stay
    EXPECT_EQ (layout::spacedAroundPositions (10, widths, between), (std::vector<float> { 0, 14, 30 }));
}

TEST (InsertEffectLayout, PagesPlaceThreeTabsThirtyApartAndTheEditorBesideTheLine)
{
    for (const bool mic : { true, false })
    {
        const auto l = layout::pageLayout (mic, 0.5f);
        const float top = mic ? 79 : 70;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (l.tabs[i], (juce::Rectangle<float> (10, top + 86.0f * (float) i, 116, 56) * 0.5f)) << i;
        EXPECT_EQ (l.dividingLine, (juce::Rectangle<float> (136, top, 2, mic ? 292.0f : 310.0f) * 0.5f));
        EXPECT_EQ (l.editor, (juce::Rectangle<float> (138, top, 654, 400 - top) * 0.5f));
        EXPECT_EQ (l.reset, (juce::Rectangle<float> (652, 0, 138, 44) * 0.5f));
    }
}

TEST (InsertEffectLayout, OnlyWholeFxidsInIntRangeAreModels)
{
    EXPECT_EQ (fxidNumber (juce::var (3)), 3);
    EXPECT_EQ (fxidNumber (juce::var (juce::int64 (-1))), -1);
    EXPECT_EQ (fxidNumber (juce::var (2.0)), 2);
    for (const auto& bad : { juce::var (2.5), juce::var ("1"), juce::var(), juce::var (std::numeric_limits<double>::quiet_NaN()),
                             juce::var (std::numeric_limits<double>::infinity()), juce::var (juce::int64 (1) << 40), juce::var (1e12) })
        EXPECT_FALSE (fxidNumber (bad).has_value()) << bad.toString();
}
} // namespace
