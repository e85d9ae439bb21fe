/*
 * Checks a two-way mapping that interpolates along straight lines between paired x and y points.
 * The fader's shared table is used for exact points, values in between, round trips and range
 * errors, while small local lists cover construction errors and how the mapper holds its data.
 * Errors are told apart by their message text, so rewording one breaks these tests.
 */
#include "widgets/level_fader_model.h"
#include "widgets/value_mapper.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
const ValueMapper& fader() { return LevelFaderModel::mapper(); }

template <typename Call>
std::string errorOf (Call&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    // A call that does not throw gives an empty text, which fails the comparison with the expected
    // message.
    return {};
}

TEST (ValueMapper, MapsTheTablePointsBothWays)
{
    for (std::size_t i = 0; i < LevelFaderModel::xData.size(); ++i)
    {
        EXPECT_DOUBLE_EQ (fader().mapXtoY (LevelFaderModel::xData[i]), LevelFaderModel::yData[i]) << i;
        EXPECT_DOUBLE_EQ (fader().mapYtoX (LevelFaderModel::yData[i]), LevelFaderModel::xData[i]) << i;
    }
}

TEST (ValueMapper, InterpolatesBetweenThePoints)
{
    EXPECT_DOUBLE_EQ (fader().mapXtoY (0), -7.42857145);
    EXPECT_NEAR (fader().mapXtoY (-40), -46.435, 0.0005);
    // Fits a line from (0, -7.42857145) to (10, 10): 10 * 7.42857145 / 17.42857145 is about
    // 4.2623.
    EXPECT_NEAR (fader().mapYtoX (0), 4.2623, 0.0001);
    EXPECT_DOUBLE_EQ (fader().mapXtoY (-30), -42.2857143);
    EXPECT_NEAR (fader().mapXtoY (-2.5), (-16.1428572 + -7.42857145) / 2, 1e-12);
    EXPECT_NEAR (fader().mapYtoX (-50.5), -49.795, 0.001);
    // round trip
    for (double db = -51; db <= 10; db += 0.25)
        EXPECT_NEAR (fader().mapYtoX (fader().mapXtoY (db)), db, 1e-9) << db;
}

TEST (ValueMapper, RaisesItsErrors)
{
    EXPECT_EQ (errorOf ([] { (void) fader().mapXtoY (10.5); }), "Input value is out of range.");
    EXPECT_EQ (errorOf ([] { (void) fader().mapXtoY (-51.0001); }), "Input value is out of range.");
    EXPECT_EQ (errorOf ([] { (void) fader().mapYtoX (10.01); }), "Input value is out of range.");
    // Comparisons with NaN are false, so it is not reported as out of range but as matching no
    // segment.
    EXPECT_EQ (errorOf ([] { (void) fader().mapXtoY (std::numeric_limits<double>::quiet_NaN()); }),
               "Unexpected state reached in interpolation function.");

    const std::vector<double> three { 1, 2, 3 }, four { 1, 2, 3, 4 }, none, one { 2 };
    EXPECT_EQ (errorOf ([&] { ValueMapper m (three, four); }), "xData and yData must have the same length.");
    EXPECT_EQ (errorOf ([&] { ValueMapper m (none, none); }), "xData and yData cannot be empty.");
    const ValueMapper single (one, one);
    // One point can be built but has no segment: 2 is within range yet cannot be interpolated,
    // while 3 is already out of range.
    EXPECT_EQ (errorOf ([&] { (void) single.mapXtoY (2); }), "Unexpected state reached in interpolation function.");
    EXPECT_EQ (errorOf ([&] { (void) single.mapXtoY (3); }), "Input value is out of range.");
}

TEST (ValueMapper, ReadsTheListsItWasGiven)
{
    std::array<double, 2> xs { 0, 10 }, ys { 0, 100 };
    const ValueMapper mapper (xs, ys);
    EXPECT_DOUBLE_EQ (mapper.mapXtoY (5), 50);
    // The mapper reads the caller's array and keeps no copy, so the midpoint moves from 50 to 100.
    // The lists must therefore outlive the mapper.
    ys[1] = 200;
    EXPECT_DOUBLE_EQ (mapper.mapXtoY (5), 100);
}
}
