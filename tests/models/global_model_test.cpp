/*
 * Fires message notices on the event bus and checks what the global model makes of them: its
 * switch fields, its ten meter levels and the button keys. Each delivery runs the message loop
 * until the model's own event for that address arrives, so the checks come after the model has
 * handled the notice. The button map lives outside the fixture, so tests that read it set all six
 * keys first. The last test calls the setters and requests with no device connected.
 */
#include "model/QZModelGlobal.h"
#include "resource/buttonState.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model_test_support.h"

namespace
{
using namespace model_tests;

class GlobalModel : public testing::Test
{
protected:
    void SetUp() override { model.onInit(); }

    // The tag keeps a preset event with the same address from ending the wait: a global event for
    // 0x30011 is awaited as 0x100030011.
    bool deliver (uint32_t address, Bytes data)
    {
        return events.deliver (address, std::move (data), ModelEvents::globalTag + address);
    }

    static void setKeys (bool on)
    {
        for (const auto* key : { "48v", "efx", "reverb", "monitor", "onair", "mute" })
            buttonStateMap.set (key, on);
    }

    QZGlobalModel model;
    ModelEvents events;
};

TEST_F (GlobalModel, StartsUnknownWithHalfMeters)
{
    // The fields are optionals, so this asks whether a value is present, not whether it is on; a
    // stored 0 would fail here too.
    EXPECT_FALSE (model.globalData.phantomPower || model.globalData.efx || model.globalData.reverb
                  || model.globalData.monitor || model.globalData.onair || model.globalData.mute);

    for (auto level : model.meters)
        EXPECT_EQ (level, 0.5);
}

TEST_F (GlobalModel, BlockSetsTheSwitchesAndTheirKeys)
{
    const struct
    {
        // Byte 0 has no effect and bytes 1 to 6 are the switches in the order of the fields below.
        // In the second case the leading 9 and the trailing 7 are ignored, and phantom power is
        // kept as 2 while its key goes off.
        Bytes block;
        int64_t phantom, efx, reverb, monitor, onair, mute;
        bool keys[6]; // 48v, efx, reverb, monitor, onair, mute
    } cases[] = {
        { { 0, 1, 0, 1, 0, 0, 1 }, 1, 0, 1, 0, 0, 1, { true, false, true, false, false, true } },
        { { 9, 2, 1, 0, 1, 1, 0, 7 }, 2, 1, 0, 1, 1, 0, { false, true, false, true, true, false } }, // only 1 is on
    };

    for (const auto& c : cases)
    {
        // All keys start on, so the false entries show that a block also switches keys off.
        setKeys (true);
        ASSERT_TRUE (deliver (QZAddress::globalBlock, c.block));
        EXPECT_EQ (model.globalData.phantomPower, c.phantom);
        EXPECT_EQ (model.globalData.efx, c.efx);
        EXPECT_EQ (model.globalData.reverb, c.reverb);
        EXPECT_EQ (model.globalData.monitor, c.monitor);
        EXPECT_EQ (model.globalData.onair, c.onair);
        EXPECT_EQ (model.globalData.mute, c.mute);

        const char* keys[] = { "48v", "efx", "reverb", "monitor", "onair", "mute" };

        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (buttonStateMap[keys[i]], c.keys[i]) << keys[i];
    }
}

TEST_F (GlobalModel, ShortBlockAndEmptyNoticesChangeNothingButFire)
{
    setKeys (true);
    // Six bytes are one short of the seven a block needs, and the 39 meter bytes below are one
    // short of ten 4-byte levels. The events still have to fire, or deliver would return false.
    ASSERT_TRUE (deliver (QZAddress::globalBlock, { 0, 0, 0, 0, 0, 0 }));
    ASSERT_TRUE (deliver (QZAddress::phantomPower, {}));
    ASSERT_TRUE (deliver (QZAddress::meters, Bytes (39, 0)));

    EXPECT_FALSE (model.globalData.phantomPower.has_value());
    EXPECT_FALSE (model.globalData.efx.has_value());
    EXPECT_TRUE (buttonStateMap["48v"]);
    EXPECT_EQ (model.meters[0], 0.5);
}

TEST_F (GlobalModel, SwitchNoticesSetTheirFieldAndLeaveTheKeys)
{
    setKeys (false);
    const std::pair<uint32_t, std::optional<int64_t> GlobalDataStruct::*> switches[] = {
        { QZAddress::phantomPower, &GlobalDataStruct::phantomPower }, { QZAddress::effects, &GlobalDataStruct::efx },
        { QZAddress::reverb, &GlobalDataStruct::reverb },             { QZAddress::monitoring, &GlobalDataStruct::monitor },
        { QZAddress::onAir, &GlobalDataStruct::onair },               { QZAddress::masterMute, &GlobalDataStruct::mute },
    };

    for (const auto& [address, field] : switches)
    {
        // Only the first byte counts: read as a little-endian pair, the data would give 0xAA01
        // instead of 1.
        ASSERT_TRUE (deliver (address, { 1, 0xAA }));
        EXPECT_EQ (model.globalData.*field, 1) << std::hex << address;
    }

    for (const auto* key : { "48v", "efx", "reverb", "monitor", "onair", "mute" })
        EXPECT_FALSE (buttonStateMap[key]) << key;
}

TEST_F (GlobalModel, MeterNoticeHoldsTenLevels)
{
    // Four 0xFF bytes would be a NaN as a binary32, yet each such level has to come out as -1.0.
    ASSERT_TRUE (deliver (QZAddress::meters, Bytes (40, 0xFF)));

    for (auto level : model.meters)
        EXPECT_EQ (level, -1.0);

    Bytes levels;

    for (int i = 0; i < 10; ++i)
        levels = concat ({ levels, f32 (-6.0f * static_cast<float> (i)) });

    levels.push_back (0x55); // extra bytes are not read
    ASSERT_TRUE (deliver (QZAddress::meters, levels));

    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ (model.meters[i], -6.0 * static_cast<double> (i));

    // The first two groups are the little-endian forms of a quiet NaN (0x7FC00000) and of infinity
    // (0x7F800000). The 32 zero bytes fill the other eight levels, as a notice under 40 bytes
    // would be ignored.
    ASSERT_TRUE (deliver (QZAddress::meters, concat ({ { 0, 0, 0xC0, 0x7F }, { 0, 0, 0x80, 0x7F }, Bytes (32, 0) })));
    EXPECT_TRUE (std::isnan (model.meters[0])) << "stored as it came";
    EXPECT_TRUE (std::isinf (model.meters[1]));
}

TEST_F (GlobalModel, UnknownAddressesChangeNothingButFire)
{
    for (const uint32_t address : { 0x1020011u, 0x80011u, 0x10u, 0x12000000u, 0xb0010u })
    {
        ASSERT_TRUE (deliver (address, Bytes (40, 1))) << std::hex << address;
        // Comparing the whole list shows that the notice fired one event and no second one.
        EXPECT_EQ (events.seen, (std::vector<uint64_t> { ModelEvents::globalTag + address }));
    }

    EXPECT_FALSE (model.globalData.phantomPower.has_value());
    EXPECT_EQ (model.meters[0], 0.5);
}

TEST_F (GlobalModel, SetGlobalDataWithoutADeviceStoresSwitchesOnly)
{
    // Storing does not wait for a device: efx holds 1 at once, while the call with 0x90011 leaves
    // the mute and phantom fields empty.
    model.setGlobalData (QZAddress::effects, 1);
    model.setGlobalData (0x90011, 1);
    model.reqGlobalData();
    model.appJumpFirmware();

    EXPECT_EQ (model.globalData.efx, 1);
    EXPECT_FALSE (model.globalData.phantomPower.has_value());
    EXPECT_FALSE (model.globalData.mute.has_value());
}
}
