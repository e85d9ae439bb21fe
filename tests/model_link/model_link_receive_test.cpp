// What the models hold after the mixer's answers and notices.
#include "model_link_fixture.h"

#include <algorithm>
#include <cmath>

#include "deck/DeckScript.h"

using namespace model_link_test;

namespace
{
// Sets the mixer to a known state, makes the connection's requests and writes the held preset back
// as a block, so that one byte comparison covers all its stored fields.
TEST_F (ModelLink, ModelsHoldTheMixersImageAfterTheConnectionsRequests)
{
    // A preset far from the models' defaults: every field changed.
    auto image = deck::DeckState::defaultPreset();
    // Bytes 0 to 15. The module bytes from offset 10 descend from 5 to 0, so a changed order
    // shows.
    const Bytes head { 1, 0, 1, 1, 0, 1, 0, 0, 1, 0x0B, 5, 4, 3, 2, 1, 0 };
    std::copy (head.begin(), head.end(), image.begin());
    const uint32_t fxids[] = { 1, 0, 5, 2, 2, 0xFFFFFFFF };

    for (size_t i = 0; i < 6; ++i)
        std::memcpy (&image[16 + 4 * i], u32 (fxids[i]).data(), 4);

    // Distinct values from -30 to 112.5, all exact in a float, so the way through the model's
    // doubles loses nothing.
    for (size_t i = 0; i < 96; ++i)
        std::memcpy (&image[40 + 4 * i], f32 (static_cast<float> (i) * 1.5f - 30.f).data(), 4);

    const Bytes tail { 0, 1, 0, 1, 1, 0 };
    std::copy (tail.begin(), tail.end(), image.begin() + 424);
    // Four faders from byte 432, two pans from 448, two sends from 456.
    const float levels[] = { -12.5f, 3.f, -60.f, 0.f, -50.f, 50.f, 0.25f, 0.75f };

    for (size_t i = 0; i < 8; ++i)
        std::memcpy (&image[432 + 4 * i], f32 (levels[i]).data(), 4);

    image[464] = 1;
    // The model does not hold these bytes and imageOf leaves them 0, so they must be 0 here for
    // the whole blocks to match.
    image[430] = image[431] = image[465] = 0;
    deck->setPreset (image);
    deck->setGlobal ({ 0, 1, 0, 1, 1, 0, 1, 0 });

    // The handshake's order: soft state, the preset block, then the global block.
    preset.requestSoftState (true);
    preset.reqPresetData();
    // The answer arrives while the message loop runs, so the model is read only after the block's
    // event, 0x10.
    ASSERT_TRUE (pumpUntil ([&] { return std::count (presetSeen.begin(), presetSeen.end(), 0x10u) > 0; }));
    global.reqGlobalData();
    ASSERT_TRUE (pumpUntil ([&] { return std::count (globalSeen.begin(), globalSeen.end(), 0x11u) > 0; }));

    auto held = imageOf (preset.presetData);
    EXPECT_EQ (held, image);
    EXPECT_EQ (preset.presetData.moduleFxId[5], -1) << "a block's model ids are signed";
    // The EQ fields mirror module 1, whose parameters start at index 16 * 1: location 0 holds 16 *
    // 1.5 - 30 = -6 and location 6, index 22, holds 3.
    EXPECT_EQ (preset.eqLowFreq, preset.presetData.fxParams[16]);
    EXPECT_EQ (preset.eqHighGain, preset.presetData.fxParams[22]);

    EXPECT_EQ (global.globalData.phantomPower, 1);
    EXPECT_EQ (global.globalData.efx, 0);
    EXPECT_EQ (global.globalData.reverb, 1);
    EXPECT_EQ (global.globalData.monitor, 1);
    EXPECT_EQ (global.globalData.onair, 0);
    EXPECT_EQ (global.globalData.mute, 1);

    const auto marker = std::find (presetSeen.begin(), presetSeen.end(), QZPresetModel::blockMarker);
    ASSERT_NE (marker, presetSeen.end());
    EXPECT_EQ (*(marker + 1), 0x10u);
}

TEST_F (ModelLink, NoticesOfTheMixerReachTheModels)
{
    const std::array<float, 10> levels { -60.f, -54.f, -48.f, -42.f, -36.f, -30.f, -24.f, -18.f, -6.f, 0.f };
    ASSERT_TRUE (deck->sendMeters (levels));
    ASSERT_TRUE (pumpUntil ([&] { return ! globalSeen.empty() && globalSeen.back() == 0xb0011u; }));

    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ (global.meters[i], levels[i]);

    ASSERT_TRUE (deck->sendEffectNotice (1, 4));
    ASSERT_TRUE (pumpUntil ([&] { return ! presetSeen.empty() && presetSeen.back() == 0x80010u; }));
    // Module 1, location 4. The expected value is read from the mixer's own state, so the test
    // needs no number of its own.
    EXPECT_EQ (preset.eqMidGain, *deck->state().effectParameter (1, 4));
}

TEST_F (ModelLink, ControlScriptLinesReachTheModels)
{
    // An ASSERT in here leaves only the lambda, so after a line that does not parse the test goes
    // on.
    const auto run = [this] (const char* line) {
        const auto command = deck::parseScriptLine (line);
        ASSERT_TRUE (command) << line;
        EXPECT_TRUE (deck::runScriptCommand (*deck, *command)) << line;
    };
    // Counts from the start of the test, so waiting for a second notice at one address needs times
    // = 2.
    const auto seen = [] (const std::vector<uint32_t>& events, uint32_t address, size_t times) {
        return pumpUntil ([&] { return std::count (events.begin(), events.end(), address) >= static_cast<long> (times); });
    };

    run ("hw 0x00020011 01");
    run ("hw 0x01090010 01000000");
    ASSERT_TRUE (seen (globalSeen, 0x20011, 1));
    ASSERT_TRUE (seen (presetSeen, 0x1090010, 1));
    EXPECT_EQ (global.globalData.phantomPower, 1);
    // The top byte of 0x01090010 is the element, so the change lands in the second mute.
    EXPECT_EQ (preset.presetData.muteOn[1], 1);
    EXPECT_EQ (deck->state().globalSwitch (0x20011), 1);
    EXPECT_EQ (deck->state().presetInteger (0x1090010), 1u);

    run ("meters -60 -6 0 3 nan inf -inf -30 -12.5 -1");
    ASSERT_TRUE (seen (globalSeen, 0xb0011, 1));
    EXPECT_EQ (std::vector<double> (global.meters.begin(), global.meters.begin() + 4), (std::vector<double> { -60, -6, 0, 3 }));
    EXPECT_TRUE (std::isnan (global.meters[4]));
    EXPECT_EQ (global.meters[5], INFINITY);
    EXPECT_EQ (global.meters[6], -INFINITY);
    EXPECT_EQ (global.meters[8], -12.5);

    // a meter notice of four bytes: announced, nothing stored
    const auto before = global.meters;
    run ("notice 0xb0011 0000c07f");
    ASSERT_TRUE (seen (globalSeen, 0xb0011, 2));
    // Starts past index 4, whose NaN would make even identical lists compare unequal.
    EXPECT_EQ (std::vector<double> (global.meters.begin() + 7, global.meters.end()), std::vector<double> (before.begin() + 7, before.end()));

    // the reset sends nothing: the next notice is the first thing the host hears after it
    const auto presetEventsBefore = presetSeen.size();
    run ("reset");
    run ("notice 0x60011 01");
    ASSERT_TRUE (seen (globalSeen, 0x60011, 1));
    // The events since the reset must be the one address 0x60011; anything the reset had sent
    // would stand before it.
    EXPECT_EQ (std::vector<uint32_t> (presetSeen.begin() + static_cast<long> (presetEventsBefore), presetSeen.end()),
               std::vector<uint32_t> { 0x60011 });
    EXPECT_EQ (deck->state().preset, deck::DeckState::defaultPreset());
    EXPECT_EQ (global.globalData.onair, 1);
    EXPECT_EQ (deck->state().globalSwitch (0x60011), 0) << "a notice leaves the state as it was";
}
} // namespace
