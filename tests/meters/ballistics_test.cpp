// The meters' maths: the falling ballistic, the colours by target, the clip hold.
#include "widgets/meter_ballistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace meter;

TEST (MeterBallistics, FallsByTheTimeConstantAndSnapsBack)
{
    // a drop from 0.2 to 0.8, steps 100 ms apart
    auto s = stepBar (0.2, 0.8, 0.1);
    EXPECT_DOUBLE_EQ (s.shown, 0.4);
    EXPECT_EQ (s.durationMs, fallDurationMs);
    s = stepBar (s.shown, 0.8, 0.1);
    EXPECT_DOUBLE_EQ (s.shown, 0.55);
    s = stepBar (s.shown, 0.8, 0.1);
    EXPECT_DOUBLE_EQ (s.shown, 0.6625);

    // a fall that passes its target is snapped back at the next step
    s = stepBar (0.45, 0.5, 0.5);
    EXPECT_DOUBLE_EQ (s.shown, 1.0);
    s = stepBar (s.shown, 0.5, 0.1);
    EXPECT_DOUBLE_EQ (s.shown, 0.5);
    EXPECT_EQ (s.durationMs, snapDurationMs);
}

TEST (MeterBallistics, RisesAtOnceAndFullScaleNeverFalls)
{
    const struct
    {
        double shown, target, dt, expected;
        int duration;
    } cases[] = {
        { 0.8, 0.1, 0.1, 0.1, snapDurationMs },   // a rise takes one step
        { 0.0, 0.5, 0.1, 0.5, snapDurationMs },   // full scale takes the target directly
        { 0.0, 0.0, 1.0, 0.0, snapDurationMs },
        { 0.5, 0.5, 0.0, 0.5, fallDurationMs },   // steady, no time passed
        { 1.0, 1.0, 5.0, 1.0, fallDurationMs },   // silent stays silent
        { 0.5, 0.5, 1e9, 1.0, fallDurationMs },   // the first step (from the epoch) empties the bar
        { 0.5, 0.9, -1.0, 0.5, fallDurationMs },  // a clock that went back counts as no time
        { 0.5, 0.9, std::nan (""), 0.5, fallDurationMs },
    };
    for (const auto& c : cases)
    {
        const auto s = stepBar (c.shown, c.target, c.dt);
        EXPECT_DOUBLE_EQ (s.shown, c.expected) << c.shown << " -> " << c.target << " dt " << c.dt;
        EXPECT_EQ (s.durationMs, c.duration) << c.shown << " -> " << c.target;
    }
}

TEST (MeterBallistics, ValuesThatAreNotFiniteAreSilentOthersClamped)
{
    EXPECT_EQ (sanitize (std::nan ("")), 1.0);
    EXPECT_EQ (sanitize (std::numeric_limits<double>::infinity()), 1.0);
    EXPECT_EQ (sanitize (-std::numeric_limits<double>::infinity()), 1.0);
    EXPECT_EQ (sanitize (-0.5), 0.0);
    EXPECT_EQ (sanitize (3.0), 1.0);
    EXPECT_EQ (sanitize (0.25), 0.25);
    EXPECT_DOUBLE_EQ (barHeight (0.0, 304, 1.0), 288.0);
    EXPECT_DOUBLE_EQ (barHeight (0.5, 304 * 0.7, 0.7), 0.5 * (304 - 16) * 0.7);
    EXPECT_EQ (barHeight (0.0, 10, 1.0), 0.0); // an area smaller than the headroom lights nothing
}

TEST (MeterBallistics, ColoursFollowTheTarget)
{
    EXPECT_EQ (barColoursFor (0.0), BarColours::clip);
    EXPECT_EQ (barColoursFor (0.0001), BarColours::hot);
    EXPECT_EQ (barColoursFor (0.2499), BarColours::hot);
    EXPECT_EQ (barColoursFor (0.25), BarColours::normal);
    EXPECT_EQ (barColoursFor (1.0), BarColours::normal);

    const auto clip = gradientStops (BarColours::clip);
    ASSERT_EQ (clip.size(), 3u);
    EXPECT_EQ (clip[0].colour, juce::Colour (0xFFC23E2F));
    EXPECT_EQ (clip[1].colour, juce::Colour (0xFFB2963D));
    EXPECT_EQ (clip[1].position, 0.25);
    EXPECT_EQ (clip[2].colour, juce::Colour (0xFF51A739));
    const auto hot = gradientStops (BarColours::hot);
    ASSERT_EQ (hot.size(), 3u);
    EXPECT_EQ (hot[0].colour, juce::Colour (0xFFB2963D));
    EXPECT_EQ (hot[2].colour, juce::Colour (0xFF51A739));
    const auto normal = gradientStops (BarColours::normal);
    ASSERT_EQ (normal.size(), 2u);
    EXPECT_EQ (normal[0].colour, normal[1].colour);
    // a bar of one colour is drawn without a gradient
    EXPECT_EQ (solidColour (BarColours::normal), normal[0].colour);
    EXPECT_EQ (solidColour (BarColours::hot), std::nullopt);
    EXPECT_EQ (solidColour (BarColours::clip), std::nullopt);

    // the gradient spans the lit bar: its top colour at the bar's top, whatever its length
    const auto g = barGradient (BarColours::clip, { 0, 100, 6, 50 });
    EXPECT_EQ (g.getColourAtPosition (0.0), juce::Colour (0xFFC23E2F));
    EXPECT_EQ (g.point1.y, 100.0f);
    EXPECT_EQ (g.point2.y, 150.0f);
}

TEST (MeterBallistics, ClipHoldForEachChoiceAndItsRestart)
{
    const struct
    {
        int choice, holdMs;
    } choices[] = { { 1, 1000 }, { 2, 3500 }, { 3, 10000 }, { 5, 1000 }, { 0, 1000 }, { -1, 1000 } };
    for (const auto& c : choices)
    {
        EXPECT_EQ (clipHoldMs (c.choice), c.holdMs) << c.choice;
        ClipHold hold;
        EXPECT_TRUE (hold.build (0.0, 10'000, clipHoldMs (c.choice)));
        EXPECT_TRUE (hold.build (0.3, 10'000 + c.holdMs - 1, clipHoldMs (c.choice))) << c.choice;
        EXPECT_FALSE (hold.build (0.3, 10'000 + c.holdMs, clipHoldMs (c.choice))) << c.choice;
    }

    // every build at a clip restarts the hold
    ClipHold hold;
    hold.build (0.0, 0, 1000);
    hold.build (0.0, 800, 1000);
    EXPECT_TRUE (hold.build (0.5, 1700, 1000));
    EXPECT_FALSE (hold.build (0.5, 1800, 1000));
    // a level just under full scale lights the LED only through a running hold
    EXPECT_FALSE (ClipHold().build (0.0001, 0, 1000));
}

TEST (MeterBallistics, HeightAnimatesLinearlyBetweenSteps)
{
    const HeightAnimation a { 10, 30, 1000, 100 };
    EXPECT_EQ (a.at (900), 10);
    EXPECT_EQ (a.at (1050), 20);
    EXPECT_EQ (a.at (1100), 30);
    EXPECT_TRUE (a.finishedAt (1100));
    EXPECT_FALSE (a.finishedAt (1099));
}
}

TEST (MeterBallistics, DecibelsToMeterValues)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double db, value;
    } table[] = { { -60, 1 }, { -61, 1 }, { -30, 0.5 }, { -6, 0.1 }, { -0.6, 0.01 }, { 0, 0 }, { 3, 0 },
                  { std::nan (""), 1 }, { -inf, 1 }, { inf, 0 } };
    for (const auto& row : table)
        EXPECT_DOUBLE_EQ (fromDecibels (row.db), row.value) << row.db;
}
