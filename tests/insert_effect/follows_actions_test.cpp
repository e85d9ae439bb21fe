// Without any message from the mixer, the insert-effect panel follows each action on the console
// at once: a module switched off covers its editor, whose controls then write nothing, and the
// amplifier's Cool/Hot lamps follow a tap.
#include "insert_effect_console.h"
#include "notice_count.h"

namespace
{
using namespace testing_support;
using namespace std::chrono_literals;

class FollowsActions : public InsertEffectConsole
{
protected:
    // The fixture's preset block made the console ask the mixer for its global block again (as it
    // does after every preset block): the answer has come.
    bool globalBlockCame()
    {
        return pumpUntil ([this] { return page->handshakeProgress() == 0.0; });
    }
};

TEST_F (FollowsActions, CompOffCoversItsEditorAtOnceAndAClickAWheelStepAndTypingOnItWriteNothing)
{
    auto* compSwitch = console().inputChannel.mic1().switchNamed ("comp");
    ASSERT_NE (compSwitch, nullptr);
    ASSERT_TRUE (compSwitch->isOn());
    auto& comp = panel().comp();
    ASSERT_TRUE (comp.isShowing());
    ASSERT_FALSE (comp.cover().isVisible());

    ASSERT_TRUE (globalBlockCame());
    const NoticeCount notices;
    tap (*compSwitch);
    EXPECT_FALSE (compSwitch->isOn());
    EXPECT_TRUE (comp.cover().isVisible()) << "covered at the tap";
    settle(); // its write went out

    auto& knob = comp.knobs().knob (0);
    auto& box = knob.getValueBox();
    const auto from = mark();
    const auto centre = knob.getLocalBounds().toFloat().getCentre();
    window->click (knob, centre);
    window->wheel (knob, centre, 100);
    window->click (box, box.getLocalBounds().toFloat().getCentre());
    pumpFor (100ms); // a tap on a value box would start typing 30 ms later
    window->type ("50");
    window->pressKey (juce::KeyPress::returnKey);
    pumpFor (50ms);
    EXPECT_FALSE (box.isEditing());
    EXPECT_EQ (writesSince (from), std::vector<std::string> {});

    tap (*compSwitch);
    EXPECT_FALSE (comp.cover().isVisible()) << "uncovered at the tap";
    EXPECT_EQ (notices.count, 0) << "the mixer sent nothing meanwhile: " << notices.addresses;
}

TEST_F (FollowsActions, TheCoolAndHotLampsFollowATapAtOnce)
{
    show (false, 3); // OVERDRIVE, with its Cool/Hot switch
    auto& inst = panel().inst();
    ASSERT_TRUE (inst.hot().isShowing());
    ASSERT_TRUE (globalBlockCame());
    const NoticeCount notices;
    for (auto* row : { &inst.hot(), &inst.cool(), &inst.hot() })
    {
        const auto from = mark();
        tap (row->tapTarget());
        EXPECT_EQ (inst.hot().isOn(), row == &inst.hot());
        EXPECT_EQ (inst.cool().isOn(), row == &inst.cool());
        EXPECT_EQ (writesSince (from).size(), 1u);
    }
    EXPECT_EQ (notices.count, 0) << notices.addresses;
}
} // namespace
