// The reverb panel through the real console against the emulated mixer: the model choice and its
// default writes, the knob's source (local defaults until the next block, then the stored
// parameter), the cover of the mixer's reverb switch, and a selection the panel has no model for.
#include "sections_fixture.h"

#include "widgets/dropmenu.h"

namespace
{
using namespace sections_testing;

constexpr int room = 0, hall = 1;

// The open list's entry with this value.
CustomPopupMenuItem* entryOf (juce::Component& popup, int value)
{
    for (auto* child : popup.getChildren())
    {
        if (auto* entry = dynamic_cast<CustomPopupMenuItem*> (child); entry != nullptr && entry->getValue() == value)
            return entry;
        if (auto* found = entryOf (*child, value))
            return found;
    }
    return nullptr;
}

class ReverbTest : public SectionsTest
{
protected:
    void SetUp() override
    {
        SectionsTest::SetUp();
        // The mixer has Room selected, its level stored at 20.
        mixerPreset ([] (deck::PresetImage& p) {
            putInt (p, reverbModelByte, room);
            putFloat (p, fxParamByte (4, 2), 20.0f);
        });
    }

    void choose (int fxid)
    {
        tap (reverb().menu());
        ASSERT_TRUE (pumpUntil ([this] { return reverb().menu().getPopup() != nullptr; }));
        auto* entry = entryOf (*reverb().menu().getPopup(), fxid);
        ASSERT_NE (entry, nullptr);
        tap (*entry);
        ASSERT_TRUE (pumpUntil ([this] { return reverb().menu().getPopup() == nullptr; }));
    }
};

// Hall: selection 1 in module 4, then Decay 2.5 at location 0 and Level 35 at location 2.
const Writes hallChoice { "0x04060010 01000000", "0x00080010 040000000000000000002040", "0x00080010 04000000020000000000" "0c42" };

TEST_F (ReverbTest, ChoosingHallSendsTheSelectionThenItsTwoDefaultsAndAgainWhenChosenAgain)
{
    ASSERT_TRUE (reverb().knob().isVisible());
    EXPECT_DOUBLE_EQ (reverb().knob().getValue(), 20.0);

    auto from = mark();
    choose (hall);
    EXPECT_EQ (writesSince (from), hallChoice);
    EXPECT_TRUE (buttonStateMap["revDefault"]);
    EXPECT_EQ (reverb().menu().getLabel(), "Hall");
    EXPECT_DOUBLE_EQ (reverb().knob().getValue(), 35.0);

    from = mark();
    choose (hall);
    EXPECT_EQ (writesSince (from), hallChoice);
}

TEST_F (ReverbTest, TheKnobWritesTheLocalDefaultUntilTheNextBlockThenShowsTheStoredParameter)
{
    choose (hall);
    settle();
    // One wheel notch up over the knob raises the level by one.
    auto& knob = reverb().knob();
    const auto centre = knob.getLocalBounds().toFloat().getCentre();
    window->moveTo (knob, centre);
    const auto from = mark();
    window->wheel (knob, centre, 100);
    EXPECT_EQ (writesSince (from), (Writes { "0x00080010 04000000020000000000" "1042" })); // 36
    EXPECT_DOUBLE_EQ (knob.getValue(), 36.0);
    EXPECT_EQ (reverb().localDefaults()[3], 36.0);

    // The next whole block: "revDefault" goes off and the knob shows module 4, location 2.
    mixerPreset ([] (deck::PresetImage& p) { putFloat (p, fxParamByte (4, 2), 12.0f); });
    EXPECT_FALSE (buttonStateMap["revDefault"]);
    EXPECT_DOUBLE_EQ (knob.getValue(), 12.0);
}

TEST_F (ReverbTest, WhileTheMixersReverbSwitchIsOffThePanelIsCoveredAndSendsNothing)
{
    // The switch goes off while the list is open: the list closes with it.
    tap (reverb().menu());
    ASSERT_TRUE (pumpUntil ([this] { return reverb().menu().getPopup() != nullptr; }));
    hw (QZAddress::reverb, { 0 });
    EXPECT_EQ (reverb().menu().getPopup(), nullptr);
    EXPECT_FALSE (buttonStateMap["reverb"]);
    EXPECT_TRUE (reverb().cover().isVisible());

    const auto from = mark();
    tap (reverb().menu());
    auto& knob = reverb().knob();
    window->wheel (knob, knob.getLocalBounds().toFloat().getCentre(), 100);
    pumpFor (std::chrono::milliseconds (100));
    EXPECT_EQ (reverb().menu().getPopup(), nullptr);
    EXPECT_EQ (writesSince (from), Writes {});

    hw (QZAddress::reverb, { 1 });
    EXPECT_TRUE (buttonStateMap["reverb"]);
    EXPECT_FALSE (reverb().cover().isVisible());
    tap (reverb().menu());
    EXPECT_TRUE (pumpUntil ([this] { return reverb().menu().getPopup() != nullptr; }));
    reverb().menu().closePopup();
}

TEST_F (ReverbTest, ASelectionThatIsNoneOfTheThreeModelsShowsTheMenuAndNoKnob)
{
    mixerPreset ([] (deck::PresetImage& p) { putInt (p, reverbModelByte, 7); });
    EXPECT_TRUE (reverb().menu().isVisible());
    EXPECT_EQ (reverb().menu().getLabel(), "Room");
    EXPECT_EQ (reverb().menu().getSelectedValue(), 7);
    EXPECT_FALSE (reverb().knob().isVisible());

    // A model choice from there still works, and the knob comes back.
    const auto from = mark();
    choose (room);
    EXPECT_EQ (writesSince (from).size(), 3u);
    EXPECT_TRUE (reverb().knob().isVisible());
    EXPECT_DOUBLE_EQ (reverb().knob().getValue(), 30.0);
}
} // namespace
