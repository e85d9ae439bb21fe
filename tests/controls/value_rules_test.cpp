/*
 * Checks the number rules behind typed entry and the mouse wheel, without building any control.
 * Typed text passes through a character filter and a length limit while it is edited, then through
 * a strict parse, an integer rule, a comparison with the owner's value and a clamp when it is
 * committed. Wheel movement is turned into pixels and then into whole steps. Most tests are tables
 * of cases, with the input streamed into the failure message to identify the row.
 */
#include "widgets/typed_entry.h"
#include "widgets/value_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace value_rules;

TEST (ValueRules, RoundsHalvesAwayFromZeroTruncatesAndCeils)
{
    struct Case { double in, rounded, truncated, ceiled; };
    // Negative values show the difference best: -6.5 rounds to -7, but truncates and ceils to -6.
    // The -0.3 row does not check the sign of zero, as -0.0 equals 0.
    for (const auto& c : { Case { 2.5, 3, 2, 3 }, Case { -2.5, -3, -2, -2 }, Case { 0.5, 1, 0, 1 },
                           Case { -6.5, -7, -6, -6 }, Case { 3.4, 3, 3, 4 }, Case { 3.2, 3, 3, 4 },
                           Case { -0.3, 0, 0, 0 }, Case { 1.5, 2, 1, 2 } })
    {
        EXPECT_EQ (roundHalfAway (c.in), c.rounded) << c.in;
        EXPECT_EQ (truncate (c.in), c.truncated) << c.in;
        EXPECT_EQ (ceiling (c.in), c.ceiled) << c.in;
    }
}

TEST (ValueRules, IntegerTextNeverShowsMinusZeroAndSurvivesHugeValues)
{
    EXPECT_EQ (integerText (-0.0), "0");
    EXPECT_EQ (integerText (roundHalfAway (-0.3)), "0");
    EXPECT_EQ (integerText (ceiling (-0.7)), "0");
    EXPECT_EQ (integerText (-51), "-51");
    EXPECT_EQ (integerText (100), "100");
    // 1.0e20 is beyond a 64-bit integer, so the text cannot be made by way of one.
    EXPECT_EQ (integerText (1.0e20), "100000000000000000000");
    EXPECT_EQ (integerText (std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST (ValueRules, SanitiseKeepsNonFiniteValuesOutOfGeometry)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();
    // NaN has no nearer end and falls to the minimum; the infinities go to the end on their own
    // side.
    EXPECT_EQ (sanitise (nan, -51, 10), -51);
    EXPECT_EQ (sanitise (inf, -51, 10), 10);
    EXPECT_EQ (sanitise (-inf, -51, 10), -51);
    EXPECT_EQ (sanitise (99, -51, 10), 10);
    // Unlike sanitise, finiteOr leaves a finite value alone even outside the range, so 99 stays 99
    // against 0 to 10.
    EXPECT_EQ (finiteOr (99, 0, 10), 99);
    EXPECT_EQ (finiteOr (inf, 0, 10), 10);
    EXPECT_EQ (finiteOr (nan, 0, 10), 0);
}

TEST (ValueRules, ParsesOnlyStrictDecimals)
{
    struct Case { const char* text; std::optional<double> value; };
    // The whole text has to be a number with at least one digit. A leading minus and a point at
    // either end are accepted; a plus, an exponent, a space or trailing letters give no value.
    for (const auto& c : { Case { "5", 5.0 }, Case { "-5", -5.0 }, Case { "5.", 5.0 }, Case { ".5", 0.5 },
                           Case { "-6.5", -6.5 }, Case { "-0", 0.0 }, Case { "0012", 12.0 },
                           Case { "", {} }, Case { "-", {} }, Case { ".", {} }, Case { "-.", {} },
                           Case { "1.2.3", {} }, Case { "5-", {} }, Case { "--5", {} }, Case { "+5", {} },
                           Case { "1e3", {} }, Case { " 5", {} }, Case { "12a", {} } })
    {
        const auto parsed = parseDecimal (c.text);
        EXPECT_EQ (parsed.has_value(), c.value.has_value()) << c.text;
        // The expectation above does not stop the test, so both sides are checked before they are
        // dereferenced.
        if (parsed && c.value)
        {
            EXPECT_EQ (*parsed, *c.value) << c.text;
        }
    }
}

TEST (ValueRules, FiltersApplyToTheWholeText)
{
    struct Case { const char* in; const char* leading; const char* numeric; };
    // The leading filter stops at the first character that does not fit, the numeric one drops
    // such characters wherever they stand: "4 5" becomes "4" and "45". Neither promises a parsable
    // number, as "--3" shows.
    for (const auto& c : { Case { "12a", "12", "12" }, Case { "a12", "", "12" }, Case { "-5-", "-5", "-5-" },
                           Case { "1.2.3", "1", "1.2.3" }, Case { "--3", "-", "--3" }, Case { "x-7", "", "-7" },
                           Case { "4 5", "4", "45" } })
    {
        EXPECT_EQ (keepLeadingInteger (c.in), juce::String (c.leading)) << c.in;
        EXPECT_EQ (keepNumberCharacters (c.in), juce::String (c.numeric)) << c.in;
    }
}

TEST (ValueRules, LengthLimitKeepsAFullTextAndCutsALongerEdit)
{
    EXPECT_EQ (limitLength ("1234", "12345", 5), "12345");
    EXPECT_EQ (limitLength ("12345", "123456", 5), "12345");
    // A text that was already full stays as it was; cutting the edit instead would give "91234"
    // and push out the last digit.
    EXPECT_EQ (limitLength ("12345", "912345", 5), "12345");
    EXPECT_EQ (limitLength ("1", "1234567", 5), "12345");
    // the filter runs first, then the limit
    EXPECT_EQ (typed_entry::filterEdit (typed_entry::Filter::leadingInteger, "", "-12345a"), "-1234");
    // Filtering first leaves "-12.5", which just fits. Cutting to five characters first would
    // leave "-12x." and lose the 5. The minus and the point count towards the limit.
    EXPECT_EQ (typed_entry::filterEdit (typed_entry::Filter::numberCharacters, "-12", "-12x.5"), "-12.5");
    EXPECT_EQ (typed_entry::filterEdit (typed_entry::Filter::numberCharacters, "-12.5", "-12.55"), "-12.5");
}

TEST (ValueRules, OneWheelNotchIsAHundredPixelsDownwardsPositive)
{
    // 50/256 of wheel delta makes 100 pixels, a factor of 512 with the sign turned round.
    EXPECT_DOUBLE_EQ (wheelPixels (-50.0f / 256.0f), 100.0); // wheel turned towards the user
    EXPECT_DOUBLE_EQ (wheelPixels (50.0f / 256.0f), -100.0);
    EXPECT_DOUBLE_EQ (wheelPixels (0.0f), 0.0);
    // NaN counts as no movement, so it cannot spread into a control's value.
    EXPECT_EQ (wheelPixels (std::numeric_limits<float>::quiet_NaN()), 0.0);
}

TEST (ValueRules, WheelStepsRoundHundredthsOfTheDelta)
{
    struct Case { double dy; bool truncated; WheelSense sense; double step; };
    const auto raises = WheelSense::downRaises, lowers = WheelSense::downLowers;
    // The step is the delta over 100 with halves rounded away from zero: 149.9 gives 1 and 150
    // gives 2. The sense then sets the sign, so 180 with downLowers gives -2.
    for (const auto& c : { Case { 49, true, raises, 0 }, Case { 49.9, true, raises, 0 }, Case { 50, true, raises, 1 },
                           Case { 120, true, raises, 1 }, Case { 149.9, true, raises, 1 }, Case { 150, true, raises, 2 },
                           Case { -120, true, raises, -1 }, Case { 60, false, lowers, -1 }, Case { 49.9, false, lowers, 0 },
                           Case { 50.9, false, lowers, -1 }, Case { 49.99, false, lowers, 0 }, Case { 180, true, lowers, -2 },
                           Case { -100, true, lowers, 1 } })
        EXPECT_EQ (wheelStep (c.dy, c.truncated, c.sense), c.step) << c.dy;
}

TEST (TypedEntry, CommitComparesWithTheOwnerAndClampsToTheRange)
{
    using typed_entry::Integer;
    struct Case { const char* text; Integer rule; double owner; std::optional<double> reported; bool clamped; };
    // The integer rule comes before the comparison, so "50.9" becomes 50, equals the owner's value
    // and reports nothing. The clamp comes after it: "101" differs from an owner at 100 and is
    // still reported, as 100 and clamped.
    for (const auto& c : { Case { "150", Integer::truncate, 50, 100.0, true }, Case { "-5", Integer::truncate, 50, 0.0, true },
                           Case { "50", Integer::truncate, 50, {}, false }, Case { "50.9", Integer::truncate, 50, {}, false },
                           Case { "", Integer::truncate, 50, {}, false }, Case { "-", Integer::truncate, 50, {}, false },
                           Case { "7.9", Integer::truncate, 50, 7.0, false }, Case { "-0.5", Integer::truncate, 50, 0.0, false },
                           Case { "100", Integer::truncate, 100, {}, false }, Case { "101", Integer::truncate, 100, 100.0, true },
                           Case { "6.5", Integer::round, 0, 7.0, false }, Case { "49.5", Integer::round, 0, 50.0, false } })
    {
        const auto committed = typed_entry::commit (c.text, c.rule, c.owner, 0, 100);
        // Has to be an ASSERT, because the lines below dereference the expected value whenever
        // something was committed.
        ASSERT_EQ (committed.has_value(), c.reported.has_value()) << c.text;
        if (committed)
        {
            EXPECT_EQ (committed->value, *c.reported) << c.text;
            // Equality cannot tell -0.0 from 0, so the sign is checked apart; "-0.5" truncated is
            // the row that needs it.
            EXPECT_FALSE (std::signbit (committed->value)) << c.text;
            EXPECT_EQ (committed->clamped, c.clamped) << c.text;
        }
    }
}
}
