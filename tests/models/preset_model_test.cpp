/*
 * Drives the preset model in two ways, by delivering raw device bytes and by calling its setters
 * with no device connected, and compares the stored fields, the EQ values and the button-state map
 * with fixed expectations. The fixture gives each test a fresh, initialised model. A delivery
 * passes an address, the bytes and the event expected last, and `seen` then holds the events of
 * that delivery. A full block replaces the whole preset and refreshes the switch keys, while an
 * element notice writes one slot and leaves the keys alone. The button-state map lives outside the
 * fixture, so tests that rely on a key set it first.
 */
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "resource/buttonState.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model_test_support.h"

namespace
{
using namespace model_tests;

class PresetModel : public testing::Test
{
protected:
    // onInit runs before each test body, so the defaults checked below are the state after
    // initialisation, not merely after construction.
    void SetUp() override { model.onInit(); }

    // A preset block with a distinct value in every field.
    static Bytes sampleBlock()
    {
        // Zero fill makes unwritten offsets read as 0, such as the parameters between module 1's
        // eight values and fxParams[95]. Offset 465 is written below, so the size has to be at
        // least 466.
        Bytes block (QZPresetModel::presetBlockSize, 0);
        put (block, 0, { 1, 0 });                    // inverseOn
        put (block, 2, { 0, 1 });                    // hpfOn
        put (block, 4, { 1, 0 });                    // hpfFreq
        put (block, 6, { 1, 1 });                    // loopbackOn
        block[8] = 1;                                // dspMode
        // 0x05 sets bits 0 and 2; the decode test expects the keys "comp" and "inst" to be on
        // because of it.
        block[9] = 0x05;                             // moduleFlags: comp and inst
        put (block, 10, { 9, 8, 7, 6, 5, 4 });       // moduleBytes
        // Six 32-bit ids at offsets 16 to 39. Four 0xFF bytes and 0x80000000 are values where a
        // signed reading (-1 and -2147483648) differs from an unsigned one.
        put (block, 16, concat ({ { 0xFF, 0xFF, 0xFF, 0xFF }, u32 (3), u32 (0x7FFFFFFF), u32 (0x80000000), u32 (0), u32 (2) }));
        // Read as an IEEE float, this pattern would be a NaN. The decoder has to treat it
        // specially to give the -1.0 expected below.
        put (block, 40, { 0xFF, 0xFF, 0xFF, 0xFF }); // fxParams[0] = -1.0
        put (block, 44, f32 (0.25f));                // fxParams[1]
        // In location order: low frequency, low gain, mid frequency, mid Q, mid gain, high
        // frequency, high gain, and a location 7 that has no EQ field.
        const float eq[] = { 100.f, -3.5f, 1200.f, 2.f, 4.5f, 8000.f, -6.f, 60.f };

        // Offset 104 is 40 + 4 * 16: a module owns 16 floats, so module 1 starts at fxParams[16].
        for (size_t i = 0; i < std::size (eq); ++i)
            put (block, 104 + 4 * i, f32 (eq[i])); // module 1, locations 0..7

        // The last parameter sits at 40 + 380 = 420 and ends at 423, directly before muteOn.
        put (block, 40 + 4 * 95, f32 (9.75f));       // fxParams[95]
        put (block, 424, { 0, 1, 1, 0 });            // muteOn
        put (block, 428, { 1, 1 });                  // soloOn
        // Nonzero filler: if decoding slipped by a byte or two, it would show up in a neighbouring
        // field instead of passing as 0.
        put (block, 430, { 0xEE, 0xEE });            // not used
        put (block, 432, concat ({ f32 (-12.5f), f32 (0.f), f32 (6.f), f32 (-60.f) }));
        put (block, 448, concat ({ f32 (-50.f), f32 (25.f) }));
        put (block, 456, concat ({ f32 (0.5f), f32 (1.f) }));
        block[464] = 1;                              // monoOn
        block[465] = 0xEE;                           // not used
        return block;
    }

    QZPresetModel model;
    // Declared after the model, so it exists before SetUp calls onInit and is destroyed before the
    // model.
    ModelEvents events;
};

TEST_F (PresetModel, StartsWithItsDefaults)
{
    const auto& p = model.presetData;
    EXPECT_EQ (p.inverseOn, (std::vector<int64_t> { 0, 1 }));
    EXPECT_EQ (p.muteOn, (std::vector<int64_t> { 1, 0, 1, 0 }));
    EXPECT_EQ (p.moduleFxId, (std::vector<int64_t> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (p.faderLevel, (std::vector<double> { -47, 1, 8, -10 }));
    EXPECT_EQ (p.sendLevel, (std::vector<double> { 50.0, 1.0 }));
    EXPECT_EQ (p.fxParams, std::vector<double> (96, 0.0));
    // monoOn is optional: until a block, a notice or a setter supplies a value, "not known" stays
    // distinct from 0.
    EXPECT_FALSE (p.monoOn.has_value());
    EXPECT_EQ (model.eqLowFreq, 20);
    EXPECT_EQ (model.eqMidFreq, 1000);
    EXPECT_EQ (model.eqHighFreq, 5000);
    EXPECT_EQ (model.eqMidQ, 0.71);
}

TEST_F (PresetModel, DecodesTheWholeBlockInTheTablesOrder)
{
    // These keys are expected to be false after the block. Setting them to true first proves that
    // decoding clears them, rather than that they were never set.
    for (const auto* key : { "compDefault", "instDefault", "eqDefault", "revDefault", "eq1", "eq2" })
        buttonStateMap.set (key, true);

    ASSERT_TRUE (events.deliver (QZAddress::presetBlock, sampleBlock(), QZAddress::presetBlock));
    EXPECT_EQ (events.seen, (std::vector<uint64_t> { QZPresetModel::blockMarker, QZAddress::presetBlock }));

    const auto& p = model.presetData;
    EXPECT_EQ (p.inverseOn, (std::vector<int64_t> { 1, 0 }));
    EXPECT_EQ (p.hpfOn, (std::vector<int64_t> { 0, 1 }));
    EXPECT_EQ (p.hpfFreq, (std::vector<int64_t> { 1, 0 }));
    EXPECT_EQ (p.loopbackOn, (std::vector<int64_t> { 1, 1 }));
    EXPECT_EQ (p.dspMode, 1);
    EXPECT_EQ (p.moduleFlags, 5);
    EXPECT_EQ (p.moduleBytes, (std::vector<int64_t> { 9, 8, 7, 6, 5, 4 }));
    EXPECT_EQ (p.moduleFxId, (std::vector<int64_t> { -1, 3, 0x7FFFFFFF, -2147483648LL, 0, 2 })) << "signed in a block";
    ASSERT_EQ (p.fxParams.size(), 96u);
    EXPECT_EQ (p.fxParams[0], -1.0) << "four 0xFF bytes read as -1.0";
    EXPECT_EQ (p.fxParams[1], 0.25);
    // The index is 16 * module + location, so module 1's locations 0 and 7 are 16 and 23.
    EXPECT_EQ (p.fxParams[16], 100.0);
    EXPECT_EQ (p.fxParams[23], 60.0);
    EXPECT_EQ (p.fxParams[95], 9.75);
    EXPECT_EQ (p.muteOn, (std::vector<int64_t> { 0, 1, 1, 0 }));
    EXPECT_EQ (p.soloOn, (std::vector<int64_t> { 1, 1 }));
    EXPECT_EQ (p.faderLevel, (std::vector<double> { -12.5, 0, 6, -60 }));
    EXPECT_EQ (p.pan, (std::vector<double> { -50, 25 }));
    EXPECT_EQ (p.sendLevel, (std::vector<double> { 0.5, 1 }));
    EXPECT_EQ (p.monoOn, 1);

    // Module 1's slice is the EQ; its Q of the outer bands has no location.
    EXPECT_EQ (model.eqLowFreq, 100);
    EXPECT_EQ (model.eqLowGain, -3.5);
    EXPECT_EQ (model.eqMidFreq, 1200);
    EXPECT_EQ (model.eqMidQ, 2);
    EXPECT_EQ (model.eqMidGain, 4.5);
    EXPECT_EQ (model.eqHighFreq, 8000);
    EXPECT_EQ (model.eqHighGain, -6);
    EXPECT_EQ (model.eqLowQ, 0.71);
    EXPECT_EQ (model.eqHighQ, 0.71);

    // Several keys can come from one value. hpfFreq { 1, 0 } turns on the 100 key and turns off
    // the 75 key for input 1, and does the reverse for input 2; dspMode 1 gives "dsprec" on and
    // "dspmon" off. "rev1" and "rev2" follow inverseOn.
    const struct { const char* key; bool on; } keys[] = {
        { "compDefault", false }, { "instDefault", false }, { "eqDefault", false }, { "revDefault", false },
        { "mute1", false }, { "mute2", true }, { "solo1", true }, { "solo2", true }, { "hpf1", false },
        { "hpf2", true }, { "rev1", true }, { "rev2", false }, { "mono", true }, { "comp", true },
        { "eq1", false }, { "inst", true }, { "eq2", false }, { "hpf75sw1", false }, { "hpf100sw1", true },
        { "hpf75sw2", true }, { "hpf100sw2", false }, { "dsprec", true }, { "dspmon", false },
        { "mute3", true }, { "mute4", false }, { "loopback1", true }, { "loopback2", true },
    };

    for (const auto& k : keys)
        EXPECT_EQ (buttonStateMap[k.key], k.on) << k.key;
}

TEST_F (PresetModel, AShortBlockChangesNothing)
{
    buttonStateMap.set ("compDefault", true);
    auto block = sampleBlock();
    // The dropped byte belongs to no field, yet the whole block is refused: the length is checked
    // before anything is stored, so a short block cannot leave a half-updated preset.
    block.pop_back();

    ASSERT_TRUE (events.deliver (QZAddress::presetBlock, block, QZAddress::presetBlock));
    EXPECT_EQ (events.seen, (std::vector<uint64_t> { QZAddress::presetBlock })) << "no 1111";
    EXPECT_EQ (model.presetData.muteOn, (std::vector<int64_t> { 1, 0, 1, 0 }));
    EXPECT_EQ (model.presetData.moduleFxId, (std::vector<int64_t> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (model.eqLowFreq, 20);
    EXPECT_TRUE (buttonStateMap["compDefault"]) << "no buttonInit";
}

TEST_F (PresetModel, ElementNoticesStoreUnsignedValuesInTheirElement)
{
    // The map outlives a test and decoding the sample block leaves "mute2" on, so it is reset here
    // for the final check to mean anything.
    buttonStateMap.set ("mute2", false);
    const struct
    {
        // The top byte selects the element and the rest selects the field: 0x5060010 is element 5
        // of 0x0060010, moduleFxId.
        uint32_t address;
        // The first four bytes are little-endian, so { 0, 1, 0, 0 } is 256. Integers are read
        // unsigned here: four 0xFF bytes give 4294967295, while the same bytes in a block give -1.
        Bytes data;
    } notices[] = {
        { 0x1090010, { 1, 0, 0, 0 } },           // muteOn[1]
        { 0x0060010, { 0xFF, 0xFF, 0xFF, 0xFF } }, // moduleFxId[0], unsigned
        { 0x5060010, { 7, 0, 0, 0, 99 } },       // moduleFxId[5], extra byte ignored
        { 0x20b0010, f32 (-12.5f) },             // faderLevel[2]
        { 0x10c0010, f32 (-20.f) },              // pan[1]
        { 0x0040010, { 9, 0, 0, 0 } },           // moduleFlags, whole
        { 0x30f0010, { 1, 0, 0, 0 } },           // dspMode: the element index is not used
        { 0x0110010, { 0, 1, 0, 0 } },           // monoOn = 256
        { 0x1050010, { 0, 0, 0, 1 } },           // moduleBytes[1] = 2^24
    };

    // The notices build on one another without a reset, so the checks below read the combined
    // result and also show that neighbouring elements kept their defaults.
    for (const auto& n : notices)
        ASSERT_TRUE (events.deliver (n.address, n.data, n.address)) << std::hex << n.address;

    const auto& p = model.presetData;
    EXPECT_EQ (p.muteOn, (std::vector<int64_t> { 1, 1, 1, 0 }));
    EXPECT_EQ (p.moduleFxId, (std::vector<int64_t> { 4294967295LL, 1, 2, 3, 4, 7 }));
    EXPECT_EQ (p.faderLevel, (std::vector<double> { -47, 1, -12.5, -10 }));
    EXPECT_EQ (p.pan, (std::vector<double> { 0, -20 }));
    EXPECT_EQ (p.moduleFlags, 9);
    EXPECT_EQ (p.dspMode, 1);
    EXPECT_EQ (p.monoOn, 256);
    EXPECT_EQ (p.moduleBytes[1], 1 << 24);
    EXPECT_FALSE (buttonStateMap["mute2"]) << "an element notice changes no switch key";
}

// An event reports that a message arrived, not that a value changed: listeners must not take it as
// proof of an update.
TEST_F (PresetModel, OutOfRangeShortOrUnknownNoticesChangeNothingButStillFire)
{
    const auto before = model.presetData;
    const struct
    {
        // An fxParams notice carries module, location and value, four bytes each. Module 6 with
        // location 0 and module 0 with location 96 both give index 96, one past the last.
        uint32_t address;
        Bytes data;
    } notices[] = {
        { 0x4090010, { 1, 0, 0, 0 } },      // muteOn has 4 elements
        { 0xFF020010, { 1, 0, 0, 0 } },     // element 255
        { 0x0090010, { 1, 0, 0 } },         // three bytes
        { 0x00b0010, {} },                  // empty
        { 0x0070010, { 1, 0, 0, 0 } },      // no field
        { 0x0000011, { 1, 0, 0, 0, 0, 0, 0 } }, // the global block
        { 0x1000010, Bytes (466, 1) },      // a block address with an element index
        { 0x0080010, concat ({ u32 (6), u32 (0), f32 (1.f) }) },          // module 6: outside fxParams
        { 0x0080010, concat ({ u32 (0), u32 (96), f32 (1.f) }) },         // location 96
        { 0x0080010, concat ({ u32 (0xFFFFFFFF), u32 (0xFFFFFFFF), f32 (1.f) }) }, // no overflow
        { 0x0080010, concat ({ u32 (1), u32 (4), { 0, 0, 0x80 } }) },     // 11 bytes
    };

    for (const auto& n : notices)
    {
        ASSERT_TRUE (events.deliver (n.address, n.data, n.address)) << std::hex << n.address;
        EXPECT_EQ (events.seen, (std::vector<uint64_t> { n.address })) << std::hex << n.address;
    }

    EXPECT_EQ (model.presetData.muteOn, before.muteOn);
    EXPECT_EQ (model.presetData.faderLevel, before.faderLevel);
    EXPECT_EQ (model.presetData.fxParams, before.fxParams);
    EXPECT_EQ (model.presetData.inverseOn, before.inverseOn);
    // The 11-byte notice above addresses module 1, location 4, which is this gain; reading its
    // incomplete float would have changed it.
    EXPECT_EQ (model.eqMidGain, 0);
}

TEST_F (PresetModel, EffectParameterNoticeOfModuleOneMovesTheEq)
{
    // Index 16 * 1 + 4 = 20. Location 4 of module 1 is also the mid gain, so one notice updates
    // both places.
    ASSERT_TRUE (events.deliver (QZAddress::fxParams, concat ({ u32 (1), u32 (4), f32 (3.f) }), QZAddress::fxParams));
    EXPECT_EQ (model.presetData.fxParams[20], 3.0);
    EXPECT_EQ (model.eqMidGain, 3.0);

    ASSERT_TRUE (events.deliver (QZAddress::fxParams, concat ({ u32 (0), u32 (4), f32 (-2.f) }), QZAddress::fxParams));
    EXPECT_EQ (model.presetData.fxParams[4], -2.0);
    EXPECT_EQ (model.eqMidGain, 3.0) << "module 0 is not the EQ";

    ASSERT_TRUE (events.deliver (QZAddress::fxParams, concat ({ u32 (1), u32 (9), f32 (7.f) }), QZAddress::fxParams));
    EXPECT_EQ (model.presetData.fxParams[25], 7.0) << "a location without an EQ field";

    // Non-finite device values are stored as they came.
    ASSERT_TRUE (events.deliver (QZAddress::fxParams, concat ({ u32 (1), u32 (0), { 0, 0, 0xC0, 0x7F } }), QZAddress::fxParams));
    // The bytes 00 00 C0 7F form 0x7FC00000, a NaN. NaN is unequal to itself, so an equality check
    // could not confirm it.
    EXPECT_TRUE (std::isnan (model.presetData.fxParams[16]));
    EXPECT_TRUE (std::isnan (model.eqLowFreq));
}

TEST_F (PresetModel, TheBlockMarkerComesFirstAndTheGlobalModelFollows)
{
    // Created only in this test, which is why the other tests see no tagged events. Its event
    // comes last, so it is the one given to deliver as the end of the sequence.
    QZGlobalModel global;
    global.onInit();

    ASSERT_TRUE (events.deliver (QZAddress::presetBlock, sampleBlock(), ModelEvents::globalTag + QZAddress::presetBlock));
    EXPECT_EQ (events.seen, (std::vector<uint64_t> { QZPresetModel::blockMarker, QZAddress::presetBlock,
                                                     ModelEvents::globalTag + QZAddress::presetBlock }));

    ASSERT_TRUE (events.deliver (0x1090010, u32 (1), ModelEvents::globalTag + 0x1090010));
    EXPECT_EQ (events.seen, (std::vector<uint64_t> { 0x1090010, ModelEvents::globalTag + 0x1090010 }));
}

TEST_F (PresetModel, SettersWithoutADeviceStoreAndSendNothing)
{
    // A precondition: with a connected device the calls below could send messages instead of only
    // storing.
    ASSERT_EQ (QZDeviceManager::getInstance().getCurrentDevice(), nullptr);

    model.setPresetData (QZAddress::faderLevel, 2, -12.5);
    model.setPresetData (QZAddress::muteOn, 3, 1);
    // moduleFlags is a single value, so index 3 selects no bit: the result is 1, not 8.
    model.setPresetData (QZAddress::moduleFlags, 3, 1);
    model.setPresetData (QZAddress::monoOn, 0, 1);
    model.setPresetData (QZAddress::moduleFxId, 4, 2.0); // a whole real is an integer
    // Stored at 16 * 4 + 2 = 66.
    model.setFxParaVal (4, 2, 35.0);
    model.setEQValue (1, 6, 4.5, false);
    model.setEQValue (1, 2, 440.0, true);
    model.setEQValue (1, 7, 60.0, true);
    // The checks come after these calls, so they also show that a reset or a request without a
    // device leaves the stored values as they were.
    model.resetPreset();
    model.reqPresetData();
    model.requestSoftState (true);
    model.requestSoftState (false);
    model.setDeviceCompress();

    const auto& p = model.presetData;
    EXPECT_EQ (p.faderLevel[2], -12.5);
    EXPECT_EQ (p.muteOn[3], 1);
    EXPECT_EQ (p.moduleFlags, 1);
    EXPECT_EQ (p.monoOn, 1);
    EXPECT_EQ (p.moduleFxId[4], 2);
    EXPECT_EQ (p.fxParams[66], 35.0);
    EXPECT_EQ (model.eqHighGain, 4.5);
    EXPECT_EQ (p.fxParams[22], 0.0) << "send false stores no effect parameter";
    EXPECT_EQ (model.eqMidFreq, 440.0);
    EXPECT_EQ (p.fxParams[18], 440.0);
    EXPECT_EQ (p.fxParams[23], 60.0);
}

TEST_F (PresetModel, SettersOutOfRangeStoreNothing)
{
    const auto before = model.presetData;
    model.setPresetData (QZAddress::muteOn, 4, 1);
    model.setPresetData (QZAddress::muteOn, -1, 1);
    model.setPresetData (QZAddress::faderLevel, 4, 0.0);
    // Even a field without elements limits its index: 3 is accepted in the test above, while 256
    // does not fit the address's one-byte element number.
    model.setPresetData (QZAddress::moduleFlags, 256, 1);
    model.setPresetData (0x1090010, 0, 1);              // an address with an element index
    model.setPresetData (QZAddress::muteOn, 0, 0.5);    // not a whole number
    model.setPresetData (QZAddress::muteOn, 0, std::nan (""));
    model.setFxParaVal (6, 0, 1.0);
    model.setFxParaVal (0, 96, 1.0);
    // 16 * -1 + 20 is 4, a valid index. Checking only the sum would let this write into module 0,
    // so the module itself must be checked.
    model.setFxParaVal (-1, 20, 1.0);
    // Computed in 32 bits, this index would overflow, so the arguments have to be bounded first or
    // the sum made wider.
    model.setFxParaVal (0x7FFFFFFF, 0x7FFFFFFF, 1.0);
    model.setEQValue (1, 16 * 5, 1.0, true);           // past fxParams: only the EQ fields would change

    EXPECT_EQ (model.presetData.muteOn, before.muteOn);
    EXPECT_EQ (model.presetData.faderLevel, before.faderLevel);
    EXPECT_EQ (model.presetData.moduleFlags, before.moduleFlags);
    EXPECT_EQ (model.presetData.fxParams, before.fxParams);
}
}
