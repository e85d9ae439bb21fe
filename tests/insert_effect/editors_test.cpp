// The editors of the insert-effect panel on the connected console: the high-pass corners, the
// compressor, the amplifier, the instrument EQ and the covers of switched-off modules.
#include "insert_effect_console.h"

namespace
{
using namespace testing_support;

using InsertEditors = InsertEffectConsole;

// One pair of lamps serves both channels: show (true, 2) turns it to MIC 1 and show (false, 5) to
// LINE/INST 2. The page shown at the tap decides the address and the keys, 0x00030010 with the
// "sw1" keys or 0x01030010 with the "sw2" keys. The value sent is 1 for the 100 lamp and 0 for the
// 75 lamp.
TEST_F (InsertEditors, HighPassLampsWriteTheCornerOfTheShownChannel)
{
    show (true, 2);
    auto& hpf = panel().hpf();
    for (int round = 0; round < 2; ++round) // a tap on the lit lamp sends again
    {
        // The mark is taken anew in each round, so the second round's write cannot be mistaken for
        // the first one's.
        const auto from = mark();
        tap (hpf.lamp100().tapTarget());
        EXPECT_EQ (writesSince (from), std::vector<std::string> { "0x00030010 01000000" });
        EXPECT_TRUE (hpf.lamp100().isOn());
        EXPECT_FALSE (hpf.lamp75().isOn());
    }
    EXPECT_TRUE (buttonStateMap["hpf100sw1"]);

    show (false, 5);
    const auto from = mark();
    tap (hpf.lamp75().tapTarget());
    EXPECT_EQ (writesSince (from), std::vector<std::string> { "0x01030010 00000000" });
    EXPECT_TRUE (buttonStateMap["hpf75sw2"]);
    EXPECT_FALSE (buttonStateMap["hpf100sw2"]);
    EXPECT_TRUE (buttonStateMap["hpf100sw1"]) << "MIC 1's choice stays";
}

// Bytes 4 and 5 of the block hold the two corners. Zero lights the 75 lamp and the other values
// tried, 1, 2 and 7, light the 100 lamp, so the byte is read as zero or not zero.
TEST_F (InsertEditors, APresetBlockLightsTheCornersOfBothChannels)
{
    struct Case
    {
        std::uint8_t mic, line;
        bool mic100, line100;
    };
    // In the second case MIC 1's 2 lights the 100 lamp and LINE/INST 2's 0 lights the 75 lamp, so
    // swapped channels would fail.
    for (const auto& c : { Case { 0, 1, false, true }, Case { 2, 0, true, false }, Case { 1, 7, true, true } })
    {
        SCOPED_TRACE (testing::Message() << int (c.mic) << " " << int (c.line));
        show (true, 2);
        sendBlock ([&] (deck::PresetImage& p) {
            p[4] = c.mic;
            p[5] = c.line;
        });
        EXPECT_EQ (panel().hpf().lamp100().isOn(), c.mic100);
        EXPECT_EQ (panel().hpf().lamp75().isOn(), ! c.mic100);
        // No second block is sent for this page: the line's corner has to be kept from the block
        // that came while MIC 1 was shown.
        show (false, 5);
        EXPECT_EQ (panel().hpf().lamp100().isOn(), c.line100);
        EXPECT_EQ (panel().hpf().lamp75().isOn(), ! c.line100);
    }
}

// Choosing a model sends its selection first and then each default in parameter order. While
// "compDefault" is set, the knobs show the locally kept defaults, which a turn of a knob changes;
// the next preset block clears the key and the knobs go back to the preset.
TEST_F (InsertEditors, Comp2SendsTheSelectionAndItsDefaultsAndKeepsItsLocalDefaults)
{
    auto& comp = panel().comp();
    const auto from = mark();
    ASSERT_TRUE (choose (comp.menu(), 1));
    EXPECT_EQ (writesSince (from), (std::vector<std::string> { selectionWrite (0, 1), fxWrite (0, 0, -18), fxWrite (0, 1, 4),
                                                               fxWrite (0, 2, 10), fxWrite (0, 3, 120) }));
    EXPECT_TRUE (buttonStateMap["compDefault"]);
    ASSERT_EQ (comp.knobs().knobCount(), 4u);
    const std::vector<double> defaults { -18, 4, 10, 120 };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (comp.knobs().knob (i).getValue(), defaults[i]);

    // a knob turned while the defaults show keeps its value over a tab change and back
    auto& knob = comp.knobs().knob (0);
    const auto centre = knob.getLocalBounds().toFloat().getCentre().withY (knob.getHeight() * 0.45f);
    const auto turned = mark();
    window->press (knob, centre);
    window->dragTo (knob, centre, centre.translated (0, -10), 5);
    window->release (knob, centre.translated (0, -10));
    const auto value = knob.getValue();
    // Had the drag not moved the knob, the checks after the tab change would pass without proving
    // anything.
    ASSERT_NE (value, -18.0);
    const auto writes = writesSince (turned);
    ASSERT_FALSE (writes.empty());
    // A drag may send several levels, so only the last one has to match the knob.
    EXPECT_EQ (writes.back(), fxWrite (0, 0, (float) value));
    show (true, 1);
    show (true, 0);
    EXPECT_EQ (knob.getValue(), value);
    // The list of local defaults does not start with this model: Comp 2's first knob is kept at
    // index 2.
    EXPECT_EQ (comp.defaultValue()[2], value);

    // the next block ends the defaults: the knobs show the preset
    sendBlock ([] (deck::PresetImage& p) {
        // The four parameters become -30, -29, -28 and -27, all different from the defaults, so a
        // knob still showing its default or another knob's value is noticed.
        for (int i = 0; i < 4; ++i)
            setParam (p, 0, i, -30.0f + (float) i);
    });
    EXPECT_FALSE (buttonStateMap["compDefault"]);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (comp.knobs().knob (i).getValue(), -30.0 + (double) i);
    EXPECT_GE (consoleLines.count (juce::CharPointer_UTF8 ("\xe8\xaf\xb7\xe6\xb1\x82\xe9\xa2\x84\xe8\xae\xbe\xe6\x95\xb0\xe6\x8d\xae"
                                                            "\xe6\x88\x90\xe5\x8a\x9f" "hhh")),
               1);
}

// The model has six parameters but five knobs: parameter 5 is the cool/hot switch, where 0 lights
// cool and 1 lights hot. Starting from CLEAN makes the choice a real change and shows that the
// switch is hidden there.
TEST_F (InsertEditors, OverdriveSendsEveryDefaultAndItsSwitchWritesAndFollowsTheVoice)
{
    sendBlock ([] (deck::PresetImage& p) { setFxid (p, 2, 0); }); // CLEAN
    show (false, 3);
    auto& inst = panel().inst();
    EXPECT_FALSE (inst.cool().isVisible());
    const auto from = mark();
    ASSERT_TRUE (choose (inst.menu(), 1));
    EXPECT_EQ (writesSince (from), (std::vector<std::string> { selectionWrite (2, 1), fxWrite (2, 0, 5.5f), fxWrite (2, 1, 5),
                                                               fxWrite (2, 2, 6), fxWrite (2, 3, 5.5f), fxWrite (2, 4, 5),
                                                               fxWrite (2, 5, 0) }));
    EXPECT_EQ (inst.knobs().knobCount(), 5u);
    ASSERT_TRUE (inst.cool().isShowing());
    EXPECT_TRUE (inst.cool().isOn());
    EXPECT_FALSE (inst.hot().isOn());

    // The tap sends its write at once, but the lamps are only checked after another message from
    // the mixer.
    const auto hot = mark();
    tap (inst.hot());
    EXPECT_EQ (writesSince (hot), std::vector<std::string> { fxWrite (2, 5, 1) });
    anyMessage(); // the lamps follow at the next message from the mixer
    EXPECT_TRUE (inst.hot().isOn());
    EXPECT_FALSE (inst.cool().isOn());

    // The value 0.5 is neither 0 nor 1 and leaves both lamps dark. It goes into the deck's preset
    // before the notice, because the notice call names only the module and the parameter.
    auto image = deck->state().preset;
    setParam (image, 2, 5, 0.5f);
    deck->setPreset (image);
    ASSERT_TRUE (deck->sendEffectNotice (2, 5));
    // The wait is on the hot lamp since cool is already off and would end the wait at once.
    ASSERT_TRUE (pumpUntil ([&] { return ! inst.hot().isOn(); }));
    EXPECT_FALSE (inst.cool().isOn());
}

// Each of the six faders stands for one parameter. A double-click may report the clicked place
// before it goes back to the default, so only the last write is compared.
TEST_F (InsertEditors, Eq3SendsItsSixDefaultsAndADoubleClickEndsWithTheDefault)
{
    sendBlock ([] (deck::PresetImage& p) { setFxid (p, 3, 0); });
    show (false, 4);
    auto& eq = panel().instEq();
    const auto from = mark();
    ASSERT_TRUE (choose (eq.menu(), 2));
    EXPECT_EQ (writesSince (from), (std::vector<std::string> { selectionWrite (3, 2), fxWrite (3, 0, 2), fxWrite (3, 1, 1),
                                                               fxWrite (3, 2, 0), fxWrite (3, 3, -1), fxWrite (3, 4, 1),
                                                               fxWrite (3, 5, 0) }));
    for (size_t k = 0; k < 6; ++k)
        EXPECT_TRUE (eq.fader (k).isShowing()) << k;

    // Band 2 is moved to 7 first, so that its return to the default 0 can be seen.
    sendBlock ([] (deck::PresetImage& p) { setParam (p, 3, 2, 7.0f); });
    ASSERT_EQ (eq.fader (2).getValue(), 7.0);
    auto& slider = eq.fader (2).getSlider();
    const auto at = slider.getLocalBounds().toFloat().getCentre().withY (slider.getHeight() * 0.3f);
    const auto clicked = mark();
    window->click (slider, at);
    window->click (slider, at);
    const auto writes = writesSince (clicked);
    ASSERT_FALSE (writes.empty());
    EXPECT_EQ (writes.back(), fxWrite (3, 2, 0));
    EXPECT_EQ (eq.fader (2).getValue(), 0.0);

    // "EQ 2": a change of its first band also writes that band's default to the debug console
    ASSERT_TRUE (choose (eq.menu(), 1));
    // Without this, a late write of the choice could land after the mark below and be counted as
    // one of the click's.
    settle(); // the choice's writes are through
    auto& first = eq.fader (0).getSlider();
    const auto moved = mark();
    window->click (first, first.getLocalBounds().toFloat().getCentre().withY (first.getHeight() * 0.3f));
    const auto firstWrites = writesSince (moved);
    ASSERT_FALSE (firstWrites.empty());
    // The first 27 characters are the address, a space and two little-endian words, module 3 and
    // parameter 0. The value after them depends on where the click lands and is left out.
    for (const auto& w : firstWrites)
        EXPECT_EQ (w.substr (0, 27), "0x00080010 0300000000000000") << w;
    // The line is printed once for each write and shows the default, -2.0, not the value the fader
    // moved to.
    EXPECT_EQ (consoleLines.count ("125hz: -2.0"), (int) firstWrites.size());
}

// Each module's key is switched off in turn, and every listed control is then clicked, dragged and
// wheeled. Nothing may be sent, no route may open in the host and no value box may start editing.
TEST_F (InsertEditors, ACoveredEditorTakesNoTapAndOpensNothing)
{
    struct Case
    {
        const char* key;
        bool micPage;
        int tab;
        // The controls are looked up by a function, so that this happens after show() has turned
        // the panel to the case's page.
        std::function<std::vector<juce::Component*>()> controls;
    };
    const std::vector<Case> cases {
        { "comp", true, 0, [this] {
              auto& knob = panel().comp().knobs().knob (0);
              return std::vector<juce::Component*> { &panel().comp().menu(), &knob, &knob.getValueBox() };
          } },
        { "eq1", true, 1, [this] {
              auto& eq = panel().micEq().editor();
              return std::vector<juce::Component*> { &eq.getHandle (0), &eq.getHandle (1), &eq.getLevelFader() };
          } },
        { "hpf1", true, 2, [this] { return std::vector<juce::Component*> { &panel().hpf().lamp75().tapTarget(), &panel().hpf().lamp100().tapTarget() }; } },
        { "inst", false, 3, [this] {
              auto& inst = panel().inst();
              auto& knob = inst.knobs().knob (0);
              return std::vector<juce::Component*> { &inst.menu(), &knob, &knob.getValueBox(), &inst.cool(), &inst.hot() };
          } },
        { "eq2", false, 4, [this] {
              auto& fader = panel().instEq().fader (0);
              return std::vector<juce::Component*> { &panel().instEq().menu(), &fader, &fader.getValueBox() };
          } },
        { "hpf2", false, 5, [this] { return std::vector<juce::Component*> { &panel().hpf().lamp75().tapTarget(), &panel().hpf().lamp100().tapTarget() }; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        show (c.micPage, c.tab);
        buttonStateMap.set (c.key, false);
        // The key alone is not enough here: the panel takes up the change with the next message
        // from the mixer.
        anyMessage();
        const auto from = mark();
        for (auto* control : c.controls())
        {
            // A hidden control would take no input either, and the test would then pass without
            // the cover doing anything.
            ASSERT_TRUE (control->isShowing());
            const auto box = control->getLocalBounds().toFloat();
            // the middle and the bottom edge: the cover reaches over the whole control
            for (const auto at : { box.getCentre(), box.getCentre().withY (box.getBottom() - 1.5f) })
            {
                window->click (*control, at);
                window->press (*control, at);
                window->dragTo (*control, at, at.translated (6, -12), 4);
                window->release (*control, at.translated (6, -12));
                window->wheel (*control, at, 100);
                window->click (*control, at);
            }
        }
        EXPECT_EQ (writesSince (from), std::vector<std::string> {});
        EXPECT_EQ (host().routeCount(), 0u);
        for (auto* control : c.controls())
        {
            auto* valueBox = dynamic_cast<ValueBox*> (control);
            // The cast gives null for controls that are not value boxes, and those pass.
            EXPECT_FALSE (valueBox != nullptr && valueBox->isEditing());
        }
        // The module is switched on again so that the next case starts with only its own editor
        // covered.
        buttonStateMap.set (c.key, true);
        anyMessage();
    }
}
} // namespace
