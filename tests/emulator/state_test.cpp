// The emulated mixer's preset image and global block: writes, notices and the reset image.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include "byte_lists.h"
#include "deck/DeckState.h"

namespace
{
using testing_support::join;
using testing_support::le32;
using deck::Bytes;

// Exercises DeckState without frames or a device: a preset image and a global block held as bytes,
// changed by applyWrite() and applyChange() and read back through notice() and the typed getters.
// An address has the element in its top byte, the field in the next and the block in its low half,
// 0x0010 for the preset and 0x0011 for the global block. Effect parameters differ: they share
// 0x80010 and name module and location at the front of the data. A new state holds the default
// preset, so one per case keeps the cases apart.
TEST (DeckState, WritesLandAtTheirBytesInTheBlocks)
{
    struct Case
    {
        std::uint32_t address;
        Bytes data;
        std::size_t position; // first byte that changes
        Bytes expected;
        bool global = false;
    };
    // A position is the start of the field plus element times size. Fader 2 lies at 432 + 2 * 4 =
    // 440, the selected model of module 5 at 16 + 5 * 4 = 36. Effect parameters start at 40 with
    // 16 to a module, so module 1, location 4 is number 20. A mute arrives as four bytes but
    // occupies one.
    const std::vector<Case> cases {
        { 0x1010010, le32 (1), 1, { 1 } },                     // polarity of LINE/INST 2
        { 0x1030010, le32 (1), 5, { 1 } },                     // high-pass corner of channel 2
        { 0x10e0010, le32 (1), 7, { 1 } },                     // loopback of OTG
        { 0x20f0010, le32 (1), 8, { 1 } },                     // DSP mode: the element index is not used
        { 0x3090010, le32 (1), 427, { 1 } },                   // mute of OTG playback
        { 0x20b0010, deck::floatBytes (-12.5f), 440, { 0x00, 0x00, 0x48, 0xC1 } },
        { 0x10c0010, deck::floatBytes (50.f), 452, deck::floatBytes (50.f) },
        { 0x5060010, le32 (0x01020304), 36, { 4, 3, 2, 1 } },  // selected model of module 5
        { 0x110010, le32 (1), 464, { 1 } },                    // mono
        { 0x80010, join ({ le32 (1), le32 (4), deck::floatBytes (3.f) }), 40 + 4 * 20, deck::floatBytes (3.f) },
        { 0x20011, le32 (1), 1, { 1 }, true },                 // 48 V
        { 0x70011, Bytes { 1 }, 6, { 1 }, true },              // master mute
    };
    for (const auto& c : cases)
    {
        deck::DeckState state;
        ASSERT_TRUE (state.applyWrite (c.address, c.data)) << std::hex << c.address;
        // Only the expected bytes are compared; a write that also spilled into its neighbours
        // would not show here.
        const auto* begin = (c.global ? state.global.data() : state.preset.data()) + c.position;
        EXPECT_EQ (Bytes (begin, begin + c.expected.size()), c.expected) << std::hex << c.address;
    }
}

TEST (DeckState, ModuleSwitchesSetAndClearTheirBit)
{
    deck::DeckState state;
    EXPECT_TRUE (state.applyWrite (0x40010, le32 (1)));
    EXPECT_TRUE (state.applyWrite (0x2040010, le32 (1)));
    // Element 0 is bit 0 and element 2 is bit 2: 0x01 | 0x04 = 0x05. Clearing one has to leave the
    // other, so a write must merge into the byte and not replace it.
    EXPECT_EQ (state.preset[9], 0x05);
    EXPECT_TRUE (state.applyWrite (0x40010, le32 (0)));
    EXPECT_EQ (state.preset[9], 0x04);
    EXPECT_EQ (state.presetInteger (0x2040010), 1u);
    EXPECT_EQ (state.presetInteger (0x1040010), 0u);
}

TEST (DeckState, WritesOutsideTheFieldsChangeNothing)
{
    const deck::DeckState untouched;
    struct Case
    {
        std::uint32_t address;
        Bytes data;
    };
    // Indices count from 0, so polarity 2, fader 4, module 6 and location 16 are each one past the
    // end.
    const std::vector<Case> cases {
        { 0x2010010, le32 (1) },                                          // polarity has two elements
        { 0x40b0010, deck::floatBytes (1.f) },                            // four faders
        { 0x70010, le32 (1) },                                            // no such field
        { 0x80010, join ({ le32 (6), le32 (0), deck::floatBytes (1.f) }) }, // module 6
        { 0x80010, join ({ le32 (0), le32 (16), deck::floatBytes (1.f) }) }, // location 16
        { 0x80010, le32 (1) },                                            // too short
        { 0xb0010, Bytes { 1, 2, 3 } },                                   // a real needs four bytes
        { 0x10010, Bytes {} },                                            // no value
        { 0x80011, le32 (1) },                                            // no such switch
        { 0x1020011, le32 (1) },                                          // a switch has no elements
        { 0xb0011, le32 (1) },                                            // meters are not written
    };
    for (const auto& c : cases)
    {
        deck::DeckState state;
        EXPECT_FALSE (state.applyWrite (c.address, c.data)) << std::hex << c.address;
        // Comparing both whole blocks also catches a refused write that stored part of its data
        // first or landed in the other block.
        EXPECT_EQ (state.preset, untouched.preset) << std::hex << c.address;
        EXPECT_EQ (state.global, untouched.global) << std::hex << c.address;
    }
}

TEST (DeckState, NoticesCarryTheStoredValues)
{
    deck::DeckState state;
    state.applyWrite (0x1090010, le32 (1));
    state.applyWrite (0x30b0010, deck::floatBytes (-10.f));
    state.applyWrite (0x60011, le32 (1));
    state.applyWrite (0x80010, join ({ le32 (4), le32 (2), deck::floatBytes (0.25f) }));

    EXPECT_EQ (state.notice (0x1090010), le32 (1));
    EXPECT_EQ (state.notice (0x30b0010), deck::floatBytes (-10.f));
    EXPECT_EQ (state.notice (0x60011), le32 (1));
    // Field 0 stands for the block as a whole, so this notice carries all its bytes.
    EXPECT_EQ (state.notice (0x10)->size(), deck::kPresetSize);
    EXPECT_EQ (state.notice (0x11)->size(), deck::kGlobalSize);
    // An address alone cannot say which effect parameter is meant, hence a call of its own. Its
    // data have the same 12-byte form as the write: module, location, value.
    EXPECT_EQ (state.effectNotice (4, 2), join ({ le32 (4), le32 (2), deck::floatBytes (0.25f) }));
    EXPECT_FALSE (state.notice (0x70010));
    // A notice checks the element here, while applyWrite() ignores it for this field.
    EXPECT_FALSE (state.notice (0x1f0010)) << "DSP mode has one element";
    EXPECT_FALSE (state.effectNotice (6, 0));

    EXPECT_EQ (state.presetReal (0x30b0010), -10.f);
    EXPECT_EQ (state.effectParameter (4, 2), 0.25f);
    EXPECT_EQ (state.globalSwitch (0x60011), 1);
    // 0x90010 is a mute of one byte; read as a four-byte real it would take in its neighbours, so
    // the getter gives nothing.
    EXPECT_FALSE (state.presetReal (0x90010));
}

TEST (DeckState, DefaultPresetHoldsTheMicEqBandsAndModelSelection)
{
    const deck::DeckState state;
    EXPECT_EQ (state.effectParameter (1, 0), 20.f);
    EXPECT_EQ (state.effectParameter (1, 2), 1000.f);
    EXPECT_EQ (state.effectParameter (1, 3), 0.71f);
    EXPECT_EQ (state.effectParameter (1, 5), 5000.f);
    // Shifting by 24 puts the module number in the element byte: m = 2 gives 0x2060010.
    for (std::uint32_t m = 0; m < deck::kDefaultModels.size(); ++m)
        EXPECT_EQ (state.presetInteger ((m << 24) | 0x60010), static_cast<std::uint32_t> (deck::kDefaultModels[m])) << m;
    EXPECT_EQ (state.globalSwitch (0x30011), 1);
    EXPECT_EQ (state.globalSwitch (0x20011), 0);
}

TEST (DeckState, DefaultModelsAreTheFirstOfEachModuleInTheShippedCatalogue)
{
    // A missing or unreadable file parses to an empty value, for which getArray() gives null. The
    // assertion below then reports it before anything is dereferenced.
    const auto catalogue = juce::JSON::parse (juce::File (MIRAVEL_SOURCE_DIR).getChildFile ("app/assets/data/module_data.json"));
    const auto* modules = catalogue["modules"].getArray();
    ASSERT_NE (modules, nullptr);
    ASSERT_EQ (modules->size(), 5);
    for (const auto& module : *modules)
    {
        const int id = module["moduleId"];
        // The range is checked before id becomes an index, since -1 converted to size_t would be a
        // huge number. Modules are matched by their own id, so their order in the file does not
        // matter.
        ASSERT_TRUE (id >= 0 && id < 5) << id;
        const auto* models = module["module"].getArray();
        ASSERT_TRUE (models != nullptr && ! models->isEmpty()) << id;
        EXPECT_EQ (static_cast<int> ((*models)[0]["fxid"]), deck::kDefaultModels[static_cast<std::size_t> (id)]) << id;
    }
}

TEST (DeckState, AChangeAtTheMixersControlsLandsAndGivesItsNotice)
{
    struct Case
    {
        std::uint32_t address;
        Bytes data;
        std::uint32_t noticed;
        Bytes notice;
    };
    // The notice need not repeat the change. Switching on module 3 gives 1 << 3 = 0x08 under
    // 0x40010, as the other flags start clear; a one-byte switch value widens to four bytes; mono
    // loses its element.
    const std::vector<Case> cases {
        { 0x1090010, le32 (1), 0x1090010, le32 (1) },               // mute of LINE/INST 2
        { 0x20b0010, deck::floatBytes (-12.5f), 0x20b0010, deck::floatBytes (-12.5f) },
        { 0x20011, Bytes { 1 }, 0x20011, le32 (1) },               // 48 V: one byte is enough
        { 0x3040010, le32 (1), 0x40010, le32 (0x08) },             // a module switch: the whole flags byte
        { 0x1110010, le32 (1), 0x110010, le32 (1) },               // mono has one element
        { 0x80010, join ({ le32 (3), le32 (5), deck::floatBytes (2.f) }), 0x80010,
          join ({ le32 (3), le32 (5), deck::floatBytes (2.f) }) },
    };
    for (const auto& c : cases)
    {
        deck::DeckState state;
        const auto notice = state.applyChange (c.address, c.data);
        ASSERT_TRUE (notice) << std::hex << c.address;
        EXPECT_EQ (notice->address, c.noticed) << std::hex << c.address;
        EXPECT_EQ (notice->data, c.notice) << std::hex << c.address;
    }

    // A new state, so equality with the default preset shows that the two refused changes stored
    // nothing. The second has only 4 of the 12 bytes an effect parameter needs.
    deck::DeckState state;
    EXPECT_FALSE (state.applyChange (0x70010, le32 (1)));
    EXPECT_FALSE (state.applyChange (0x80010, le32 (1)));
    EXPECT_EQ (state.preset, deck::DeckState::defaultPreset());
}
} // namespace
