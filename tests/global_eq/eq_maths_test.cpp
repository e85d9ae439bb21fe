// The maths of the three-band EQ editor: band responses, the frequency grid, the curve's runs and
// breaks, handle places <-> band values with their limits, and the mid band's Q on the wheel.
#include "widgets/global_eq/eq_curve.h"
#include "widgets/global_eq/eq_filter.h"
#include "widgets/global_eq/eq_handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using namespace global_eq;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Matches by exact equality, which works for whole-number grid frequencies. A frequency off the
// grid gives grid.size(), one past the last valid index.
size_t gridIndex (double f)
{
    const auto& grid = frequencyGrid();
    return static_cast<size_t> (std::find (grid.begin(), grid.end(), f) - grid.begin());
}

// Relies on a response having one point per grid frequency, in grid order. at() makes an off-grid
// frequency or an empty response throw instead of reading past the end.
double dBAt (const Response& r, double f) { return r.at (gridIndex (f)).dB; }

TEST (EqGrid, HoldsTheFourRunsFrom20HzTo20kHz)
{
    const auto& grid = frequencyGrid();
    // 80 + 325 + 172 + 101 points. Each run stops one step short of the next one's start (1396 + 4
    // = 1400), so the joins at 100, 1400 and 10000 Hz hold no duplicate.
    ASSERT_EQ (grid.size(), 678u);
    EXPECT_EQ (grid[0], 20);
    EXPECT_EQ (grid[79], 99);    // 80 points in steps of 1
    EXPECT_EQ (grid[80], 100);
    EXPECT_EQ (grid[404], 1396); // 325 in steps of 4
    EXPECT_EQ (grid[405], 1400);
    EXPECT_EQ (grid[576], 9950); // 172 in steps of 50
    EXPECT_EQ (grid[577], 10000);
    EXPECT_EQ (grid[677], 20000); // 101 in steps of 100
    EXPECT_TRUE (std::is_sorted (grid.begin(), grid.end()));
    // 1000 is on the grid (100 + 225 * 4) and 1001 is not. The tests below look up 1000 Hz often,
    // so a changed step would break them here first.
    EXPECT_LT (gridIndex (1000), grid.size());
    EXPECT_EQ (gridIndex (1001), grid.size());

    const auto r = globelEQFilter (midPeak, 0, 1000, 0.71);
    ASSERT_EQ (r.size(), 678u);
    // x is log10 (f / 20), the number of decades above 20 Hz: 20 Hz gives 0, 20 kHz gives log10
    // (1000) = 3.
    EXPECT_NEAR (r.front().x, 0.0, 1e-12);
    EXPECT_NEAR (r.back().x, 3.0, 1e-12);
    EXPECT_NEAR (r[gridIndex (1000)].x, std::log10 (50.0), 1e-12);
}

TEST (EqFilter, PeakingAndHighPassGiveTheKnownFigures)
{
    const auto mid = globelEQFilter (midPeak, 12, 1000, 0.71);
    EXPECT_NEAR (dBAt (mid, 1000), 12.0, 0.005);
    // The octaves below and above the centre differ slightly, so each has its own figure.
    EXPECT_NEAR (dBAt (mid, 500), 5.66, 0.01);
    EXPECT_NEAR (dBAt (mid, 2000), 5.63, 0.01);
    EXPECT_NEAR (dBAt (mid, 20), 0.0, 0.05);

    // every peaking type is the same filter
    for (int type : { lowPeak, highPeak, peak })
        EXPECT_NEAR (dBAt (globelEQFilter (type, 12, 1000, 0.71), 500), dBAt (mid, 500), 1e-12) << type;

    // the high-pass ignores the gain
    for (double gain : { 0.0, 12.0 })
    {
        const auto hp = globelEQFilter (highPass, gain, 100, 0.71);
        // At its corner a second-order filter's gain equals Q: 20 * log10 (0.71) is about -2.975
        // dB. The low-pass below meets the same figure at 1000 Hz.
        EXPECT_NEAR (dBAt (hp, 100), -2.98, 0.01);
        EXPECT_NEAR (dBAt (hp, 20), -27.96, 0.01);
        EXPECT_NEAR (dBAt (hp, 20000), 0.0, 0.01);
    }

    const auto lp = globelEQFilter (lowPass, 0, 1000, 0.71);
    EXPECT_NEAR (dBAt (lp, 1000), -2.98, 0.02);
    EXPECT_NEAR (dBAt (lp, 20), 0.0, 0.01);
    // One decade above the corner a second-order low-pass has fallen by about 40 dB; the bound
    // leaves room around that.
    EXPECT_LT (dBAt (lp, 10000), -35.0);
}

TEST (EqFilter, BandsAt19And20001HzAreOffAndTheEndsCount)
{
    for (double f0 : { 19.0, 20001.0 })
    {
        // A band that is off still returns the full grid at exactly 0 dB, so it can be added to
        // the other bands without changing them.
        const auto r = globelEQFilter (midPeak, 12, f0, 0.71);
        ASSERT_EQ (r.size(), 678u);
        EXPECT_TRUE (std::all_of (r.begin(), r.end(), [] (auto p) { return p.dB == 0.0; })) << f0;
    }
    EXPECT_NEAR (dBAt (globelEQFilter (midPeak, 12, 20, 0.71), 20), 12.0, 0.01);
    EXPECT_NEAR (dBAt (globelEQFilter (midPeak, 12, 20000, 0.71), 20000), 12.0, 0.01);
}

TEST (EqFilter, BandsThatCannotBeComputedGiveNoNumbersAndUnknownTypesNothing)
{
    struct Case { double gain, f0, q; };
    // Zero and negative frequencies belong here and not with the 19 Hz case: they give NaN, while
    // 19 Hz gives a flat 0 dB.
    for (const auto& c : { Case { 6, 1000, 0 }, Case { 6, 1000, -0.5 }, Case { 6, 0, 0.71 }, Case { 6, -100, 0.71 },
                           Case { nan, 1000, 0.71 }, Case { inf, 1000, 0.71 }, Case { 6, nan, 0.71 },
                           Case { 6, inf, 0.71 }, Case { 6, 1000, nan }, Case { 6, 1000, inf } })
    {
        const auto r = globelEQFilter (midPeak, c.gain, c.f0, c.q);
        ASSERT_EQ (r.size(), 678u);
        // x stays finite because it comes from the grid and not from the band. The NaN levels
        // carry through the sum, which is how one bad band removes the whole curve.
        EXPECT_TRUE (std::all_of (r.begin(), r.end(), [] (auto p) { return std::isnan (p.dB) && std::isfinite (p.x); }))
            << c.gain << " " << c.f0 << " " << c.q;
    }
    for (int type : { -1, 1, 6, 8, 99 })
        EXPECT_TRUE (globelEQFilter (type, 0, 1000, 0.71).empty()) << type;
}

TEST (EqCurve, BreaksAtOutOfWindowAndNonFinitePoints)
{
    // The window is open at 25.5 dB on both sides: 25.5 and -25.5 break the curve, 25.4999 and
    // -25.4 stay. Neighbouring breaks, such as -25.5, inf and -inf, make one gap and no empty
    // segments.
    const Response r { { 0.0, 25.0 },   { 0.3, 25.5 },  { 0.6, 25.4999 }, { 0.9, 0.0 },  { 1.2, nan },
                       { 1.5, -25.4 }, { 1.8, -25.5 }, { 2.1, inf },      { 2.4, -inf }, { 3.0, -25.0 } };
    const auto segments = curveSegments (r, 300.0f, 100.0f);
    ASSERT_EQ (segments.size(), 4u);
    ASSERT_EQ (segments[0].size(), 1u);
    EXPECT_EQ (segments[0][0], juce::Point<float> (0, 0)); // +25 dB is the top
    ASSERT_EQ (segments[1].size(), 2u);
    EXPECT_FLOAT_EQ (segments[1][0].x, 60.0f);
    // y is (25 - dB) / 50 * height, so 25.4999 dB gives -0.0001 / 50 * 100... that is -0.4999 / 50
    // * 100 = -0.9998.
    EXPECT_NEAR (segments[1][0].y, -0.9998f, 1e-4); // above the top: the canvas is not clipped
    EXPECT_EQ (segments[1][1], juce::Point<float> (90, 50)); // 0 dB in the middle
    ASSERT_EQ (segments[2].size(), 1u);
    EXPECT_NEAR (segments[2][0].x, 150.0f, 1e-4);
    EXPECT_NEAR (segments[2][0].y, 100.8f, 1e-4);
    ASSERT_EQ (segments[3].size(), 1u);
    EXPECT_EQ (segments[3][0], juce::Point<float> (300, 100)); // -25 dB is the bottom, 20 kHz the right edge

    // one sub-path per run
    const auto path = curvePath (segments);
    int moves = 0, lines = 0;
    for (juce::Path::Iterator it (path); it.next();)
    {
        moves += it.elementType == juce::Path::Iterator::startNewSubPath;
        lines += it.elementType == juce::Path::Iterator::lineTo;
    }
    // A run of a single point starts a sub-path but adds no line, so of the four runs only the
    // two-point one gives a lineTo.
    EXPECT_EQ (moves, 4);
    EXPECT_EQ (lines, 1);
    EXPECT_TRUE (curveSegments (r, nan, 100.0f).empty());
}

TEST (EqCurve, SumsTheThreeBandsAndLeavesAGapWhereTheyPassTheWindow)
{
    // The values are low frequency and gain, then mid frequency, Q and gain, then high frequency
    // and gain. The mid Q stands before the mid gain.
    const EqBands flat { 20, 0, 1000, 0.71, 0, 5000, 0 };
    const auto flatCurve = curveSegments (summedResponse (flat), 518.1f, 265.2f);
    ASSERT_EQ (flatCurve.size(), 1u);
    EXPECT_EQ (flatCurve[0].size(), 678u);
    EXPECT_TRUE (std::all_of (flatCurve[0].begin(), flatCurve[0].end(), [] (auto p) { return std::abs (p.y - 132.6f) < 1e-3f; }));

    // low and mid both +20 dB at 1 kHz: 40 dB at the centre, a gap around it, the curve resumes after it
    const EqBands loud { 1000, 20, 1000, 0.71, 20, 5000, 0 };
    const auto sum = summedResponse (loud);
    EXPECT_NEAR (dBAt (sum, 1000), 40.0, 0.01);
    const auto curve = curveSegments (sum, 518.1f, 265.2f);
    ASSERT_EQ (curve.size(), 2u);
    // Walks up from the centre of the gap to the first point back inside the window, where the
    // second run must begin.
    size_t firstBack = gridIndex (1000);
    while (sum[firstBack].dB >= 25.5)
        ++firstBack;
    EXPECT_NEAR (curve[1].front().x, sum[firstBack].x / 3 * 518.1, 1e-3);
    // The points of both runs and those above the window add up to the whole grid, so none is lost
    // or doubled at the edges of the gap.
    EXPECT_EQ (curve[0].size() + curve[1].size() + static_cast<size_t> (std::count_if (sum.begin(), sum.end(), [] (auto p) { return p.dB >= 25.5; })), 678u);

    // a band the device reported with an impossible Q or frequency draws no curve at all
    for (const auto& bad : { EqBands { 20, 0, 1000, 0, 0, 5000, 0 }, EqBands { 20, 0, 1000, 0.71, 0, -1, 0 },
                             EqBands { nan, 0, 1000, 0.71, 0, 5000, 0 }, EqBands { 20, 0, 1000, 0.71, inf, 5000, 0 } })
        EXPECT_TRUE (curveSegments (summedResponse (bad), 518.1f, 265.2f).empty());
}

TEST (EqHandles, PlacesFollowFrequencyAndGainWithinTheirRanges)
{
    const double W = 550, H = 292;
    struct Case { BandPoint band; double x, y; };
    // The handle's travel is 0.92 * W = 506 wide and 0.71 * H = 207.32 high. 1000 Hz lies at log10
    // (50) / 3 * 506 = 286.56, and 0 dB at half the height. NaN counts as the lower limit, which
    // is the left edge for frequency and the bottom for gain.
    for (const auto& c : { Case { { 1000, 0 }, 286.56, 103.66 }, Case { { 20, 20 }, 0, 0 },
                           Case { { 20000, -20 }, 506, 207.32 }, Case { { 10, 30 }, 0, 0 },
                           Case { { 1e9, -100 }, 506, 207.32 }, Case { { nan, nan }, 0, 207.32 },
                           Case { { inf, -inf }, 506, 207.32 }, Case { { -5, 0 }, 0, 103.66 } })
    {
        const auto t = handleTranslation (c.band, W, H);
        EXPECT_NEAR (t.x, c.x, 0.005) << c.band.frequency << " " << c.band.gain;
        EXPECT_NEAR (t.y, c.y, 0.005) << c.band.frequency << " " << c.band.gain;
    }
}

TEST (EqHandles, TranslationsGiveLimitedBandValues)
{
    // Area, handle and editor size shrink together, so the same band values must come out at half
    // size.
    for (const double scale : { 1.0, 0.5 })
    {
        const double W = 550 * scale, H = 292 * scale, handle = 28 * scale;
        const juce::Point<double> area { 0.965 * W, 0.81 * H };
        // fully right and down in the handle area: 19132 Hz and -20 dB (from -20.23)
        const auto corner = limitedTranslation ({ 1e6, 1e6 }, {}, area, { handle, handle });
        ASSERT_TRUE (corner.has_value());
        const auto low = bandAtTranslation (*corner, W, H);
        // The furthest x is 530.75 - 28 = 502.75, short of the 506 that stands for 20 kHz: 20 *
        // 10^(3 * 502.75 / 506) is about 19132 Hz. Downwards, 236.52 - 28 = 208.52 passes 207.32,
        // so the gain does reach its limit.
        EXPECT_NEAR (low.frequency, 19132, 1.0);
        EXPECT_EQ (low.gain, -20.0);
        const auto top = bandAtTranslation (*limitedTranslation ({ -1e6, -1e6 }, {}, area, { handle, handle }), W, H);
        EXPECT_EQ (top.frequency, 20.0);
        EXPECT_EQ (top.gain, 20.0);
        // a handle's own place maps back to its values
        const auto there = bandAtTranslation (handleTranslation ({ 1234.5, -7.25 }, W, H), W, H);
        EXPECT_NEAR (there.frequency, 1234.5, 1e-6);
        EXPECT_NEAR (there.gain, -7.25, 1e-9);
    }
    // bandAtTranslation limits its result itself, even for a translation that has not gone through
    // limitedTranslation.
    EXPECT_EQ (bandAtTranslation ({ 1e9, -1e9 }, 550, 292).frequency, 20000.0);
    EXPECT_EQ (bandAtTranslation ({ 1e9, -1e9 }, 550, 292).gain, 20.0);
    const auto noNumbers = bandAtTranslation ({ nan, nan }, 550, 292);
    // NaN ends at the same limits that handleTranslation uses for it, so both directions agree.
    EXPECT_EQ (noNumbers.frequency, 20.0);
    EXPECT_EQ (noNumbers.gain, -20.0);
}

TEST (EqHandles, DraggedHandleStaysInItsParent)
{
    const juce::Point<double> parent { 530.75, 236.52 }, handle { 28, 28 };
    struct Case { Translation running, p0, shown; };
    // The result is an offset from p0, not a position: p0 plus the result stays between 0 and
    // parent minus handle. With p0 { 10, 20 } the largest offset is 530.75 - 28 - 10 = 492.75
    // across and 236.52 - 28 - 20 = 188.52 down.
    for (const auto& c : { Case { { 600, -10 }, {}, { 502.75, 0 } }, Case { { -5, 300 }, {}, { 0, 208.52 } },
                           Case { { 100, 50 }, {}, { 100, 50 } }, Case { { -50, -50 }, { 10, 20 }, { -10, -20 } },
                           Case { { 1e9, 1e9 }, { 10, 20 }, { 492.75, 188.52 } }, Case { { nan, nan }, {}, { 0, 0 } } })
    {
        const auto shown = limitedTranslation (c.running, c.p0, parent, handle);
        ASSERT_TRUE (shown.has_value());
        EXPECT_NEAR (shown->x, c.shown.x, 1e-9);
        EXPECT_NEAR (shown->y, c.shown.y, 1e-9);
    }
    // A parent or handle with a zero side gives no translation, so callers must check the optional
    // before using it.
    EXPECT_FALSE (limitedTranslation ({ 5, 5 }, {}, { 0, 236 }, handle).has_value());
    EXPECT_FALSE (limitedTranslation ({ 5, 5 }, {}, parent, { 28, 0 }).has_value());
    // a handle larger than its parent stays at the parent's top left
    EXPECT_EQ (*limitedTranslation ({ 40, 40 }, {}, { 20, 20 }, handle), Translation (0, 0));
}

TEST (EqHandles, WheelStepsTheMidQWithinItsLimits)
{
    struct StepCase { double delta, step; };
    // Each whole unit of delta is worth 0.0025. Fractions are cut towards zero: 3.9 counts as 3,
    // and -0.7 as 0 where rounding down would give -1.
    for (const auto& c : { StepCase { 100, 0.25 }, StepCase { 3, 0.0075 }, StepCase { 3.9, 0.0075 },
                           StepCase { -100, -0.25 }, StepCase { -0.7, 0 }, StepCase { nan, 0 }, StepCase { inf, 0 } })
        EXPECT_DOUBLE_EQ (wheelQStep (c.delta), c.step) << c.delta;

    struct QCase { double q, step, result; };
    // The sum is limited to 0.1 to 10: 9.9 + 0.25 = 10.15 becomes 10, and 0.2 - 0.25 = -0.05
    // becomes 0.1. A stored NaN restarts from the lower limit, so the wheel can recover from it.
    for (const auto& c : { QCase { 9.9, 0.25, 10 }, QCase { 0.71, 0.25, 0.96 }, QCase { 0.2, -0.25, 0.1 },
                           QCase { 10, 0.0075, 10 }, QCase { 0.1, -0.0075, 0.1 }, QCase { nan, 0.25, 0.1 },
                           QCase { -3, 0.25, 0.1 }, QCase { inf, -0.25, 10 } })
        EXPECT_NEAR (steppedQ (c.q, c.step), c.result, 1e-12) << c.q << " " << c.step;
}
} // namespace
