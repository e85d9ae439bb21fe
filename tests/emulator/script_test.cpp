// The lines of the emulated mixer's control script: what each one reads as, and what is no command.
#include <gtest/gtest.h>

#include <cmath>

#include "deck/DeckScript.h"

namespace
{
using deck::Bytes;
using deck::ScriptVerb;

// Feeds single lines to parseScriptLine(), which gives either a command with verb, address, data
// and meter levels or nothing at all. Only the reading is covered: no mixer is involved, so an
// accepted address need not exist on one. Spaces and tabs around words do not matter; case matters
// in verbs but not in hex digits.
TEST (DeckScript, ReadsEachCommand)
{
    struct Case
    {
        const char* line;
        ScriptVerb verb;
        std::uint32_t address = 0;
        Bytes data {};
    };
    // Cases without address and data expect 0 and an empty list, so a bare verb must not bring
    // values along.
    const std::vector<Case> cases {
        { "plug", ScriptVerb::plug },
        { "unplug", ScriptVerb::unplug },
        { "silent on", ScriptVerb::silentOn },
        { "  silent\toff ", ScriptVerb::silentOff },
        { "updater", ScriptVerb::updater },
        { "normal", ScriptVerb::normal },
        { "reset", ScriptVerb::reset },
        { "state", ScriptVerb::state },
        { "layout", ScriptVerb::layout },
        { "hw 0x01090010 01000000", ScriptVerb::hw, 0x1090010, { 1, 0, 0, 0 } },
        { "hw 0x00020011 01", ScriptVerb::hw, 0x20011, { 1 } },
        { "notice 0xb0011 0000c07f", ScriptVerb::notice, 0xb0011, { 0x00, 0x00, 0xC0, 0x7F } },
        { "notice 0XFFFFFFFF AbCd", ScriptVerb::notice, 0xFFFFFFFF, { 0xAB, 0xCD } },
        { "notice 720913 -", ScriptVerb::notice, 720913, {} }, // decimal 0xb0011, no data
    };
    for (const auto& c : cases)
    {
        const auto command = deck::parseScriptLine (c.line);
        ASSERT_TRUE (command) << c.line;
        EXPECT_EQ (command->verb, c.verb) << c.line;
        EXPECT_EQ (command->address, c.address) << c.line;
        EXPECT_EQ (command->data, c.data) << c.line;
    }
}

TEST (DeckScript, ReadsTenMeterLevelsNonFiniteOnesToo)
{
    const auto command = deck::parseScriptLine ("meters -60 -61 -30.5 -6 0 3 nan inf -inf 1e-3");
    ASSERT_TRUE (command);
    EXPECT_EQ (command->verb, ScriptVerb::meters);
    const auto& l = command->levels;
    // These six are exact in binary and compare directly, and -61 and 3 come through unclamped.
    // NaN never equals itself and 0.001 is not exact, so those need their own checks.
    EXPECT_EQ (std::vector<float> (l.begin(), l.begin() + 6), (std::vector<float> { -60.f, -61.f, -30.5f, -6.f, 0.f, 3.f }));
    EXPECT_TRUE (std::isnan (l[6]));
    EXPECT_EQ (l[7], INFINITY);
    EXPECT_EQ (l[8], -INFINITY);
    EXPECT_FLOAT_EQ (l[9], 0.001f);
}

TEST (DeckScript, RefusesWhatIsNoCommand)
{
    // 4294967296 is 2^32, one above the largest address. Data need two hex digits per byte,
    // without sign or prefix. 1e99 exceeds the float range of about 3.4e38 and is refused,
    // although the word inf is accepted.
    for (const auto* line : { "", "   ", "bogus", "Plug", "plug now", "silent", "silent maybe", "state 1",
                              "hw", "hw 0x20011", "hw 0x20011 01 02", "hw 0x 01", "hw 0x100000000 01", "hw 4294967296 01",
                              "hw -1 01", "hw 0x2g011 01", "hw 0x20011 1", "hw 0x20011 0g", "hw 0x20011 +1",
                              "hw 0x20011 0x01", "notice 0xb0011", "notice 0xb0011 -- ", "meters", "meters 1 2 3 4 5 6 7 8 9",
                              "meters 1 2 3 4 5 6 7 8 9 10 11", "meters 1 2 3 4 5 6 7 8 9 x", "meters 1 2 3 4 5 6 7 8 9 +1",
                              "meters 1 2 3 4 5 6 7 8 9 1,5", "meters 1 2 3 4 5 6 7 8 9 1e99" })
        EXPECT_FALSE (deck::parseScriptLine (line)) << '"' << line << '"';
}
} // namespace
