// What the models' setters and requests put on the wire of a connected (emulated) mixer.
#include "model_link_fixture.h"

using namespace model_link_test;

namespace
{
// Calls the preset and global models' setters and requests, then compares what the emulated mixer
// received with exact lists of tag, command and payload in call order. The first test also reads
// back the models' own fields and the mixer's state. The second surrounds nothing but refused
// calls with one accepted call at the end, so that a stray message would show.
TEST_F (ModelLink, SettersSendExactlyTheirWrites)
{
    // The index goes into the top byte of the command: 0xb0010 with index 2 is sent as 0x20b0010.
    // The value -12.5 is binary32 0xC1480000, so its little-endian bytes are 00 00 48 C1.
    preset.setPresetData (0xb0010, 2, -12.5);
    preset.setPresetData (0x40010, 3, 1);
    preset.setPresetData (0x60010, 4, 2);
    preset.setPresetData (0x110010, 0, 1);
    preset.setPresetData (0x70010, 1, 1); // no field: only sent
    preset.setFxParaVal (4, 2, 35.0);
    // The two calls for parameter 6 differ only in the last flag and yield one message between
    // them, so the eleven calls here give ten messages.
    preset.setEQValue (1, 6, 4.5, false);
    preset.setEQValue (1, 6, 4.5, true);
    preset.setEQValue (1, 7, 62.0, true);
    global.setGlobalData (0x30011, 1);
    global.setGlobalData (0x90011, 1);

    expectMessages (received (10), {
        { 18, 0x20b0010, { 0x00, 0x00, 0x48, 0xC1 } },
        { 18, 0x3040010, { 1, 0, 0, 0 } },
        { 18, 0x4060010, { 2, 0, 0, 0 } },
        { 18, 0x110010, { 1, 0, 0, 0 } },
        { 18, 0x1070010, { 1, 0, 0, 0 } },
        { 18, 0x80010, concat ({ u32 (4), u32 (2), f32 (35.f) }) },
        { 18, 0x80010, concat ({ u32 (1), u32 (6), f32 (4.5f) }) },
        { 18, 0x80010, concat ({ u32 (1), u32 (7), f32 (62.f) }) },
        { 18, 0x30011, { 1, 0, 0, 0 } },
        { 18, 0x90011, { 1, 0, 0, 0 } },
    });

    EXPECT_EQ (preset.presetData.moduleFlags, 1);
    // Parameters lie sixteen to a module, so module 1, parameter 6 is 1 * 16 + 6 = 22.
    EXPECT_EQ (preset.presetData.fxParams[22], 4.5);
    EXPECT_EQ (preset.presetData.fxParams[23], 62.0);
    EXPECT_EQ (global.globalData.efx, 1);

    // The mixer took them as its own state.
    const auto state = deck->state();
    EXPECT_EQ (state.presetReal (0x20b0010), -12.5f);
    EXPECT_EQ (state.effectParameter (4, 2), 35.f);
    EXPECT_EQ (state.globalSwitch (0x30011), 1);
}

TEST_F (ModelLink, SettersOutOfRangeSendNothing)
{
    preset.setPresetData (0x90010, 4, 1);
    preset.setPresetData (0xb0010, -1, 0.0);
    preset.setPresetData (0x40010, 256, 1);
    preset.setPresetData (0x90010, 0, 0.5);
    // This call and the next two all come to flat index 96 by module * 16 + parameter: 6 * 16 + 0,
    // 0 * 16 + 96 and 1 * 16 + 80.
    preset.setFxParaVal (6, 0, 1.0);
    preset.setFxParaVal (0, 96, 1.0);
    preset.setEQValue (1, 80, 1.0, true);
    preset.setPresetData (0x90010, 0, 1); // the one that goes out

    expectMessages (received (1), { { 18, 0x90010, { 1, 0, 0, 0 } } });
}

TEST_F (ModelLink, RequestsAndCommands)
{
    preset.requestSoftState (true);
    // Each soft-state request is awaited before the next call, which fixes got[0] as the true
    // request and got[1] as the false one.
    ASSERT_TRUE (pumpUntil ([&] { return deck->receivedCount() >= 1; }));
    preset.requestSoftState (false);
    ASSERT_TRUE (pumpUntil ([&] { return deck->receivedCount() >= 2; }));
    preset.resetPreset();
    preset.reqPresetData();
    global.reqGlobalData();

    const auto got = received (5);
    ASSERT_EQ (got.size(), 5u);
    EXPECT_EQ (got[0].tag, 17);
    EXPECT_EQ (got[0].command, 0x10013u);
    EXPECT_TRUE (got[0].data.empty());
    EXPECT_EQ (got[1].framing, deck::Framing::direct);
    EXPECT_EQ (got[1].command, 0x12000000u);
    EXPECT_TRUE (got[1].data.empty());
    expectMessages ({ got.begin() + 2, got.end() }, { { 18, 0x20013, {} }, { 17, 0x10, {} }, { 17, 0x11, {} } });
}

TEST_F (ModelLink, JumpToTheFirmwareUpdaterIsAnEmptyWrite)
{
    global.appJumpFirmware();
    expectMessages (received (1), { { 18, 0x30013, {} } });
}
} // namespace
