// The strips' switches tapped in the real console: each flips its key, does its extra steps and
// sends exactly its one message; the module switches steer the insert-effect panel only when
// they go on; MUTE and SOLO clear each other's key (only the key) when the preset holds the
// other as set; the 48V lamp follows the mixer's notice.
#include "input_strips_fixture.h"

#include "utils/screen_globals.h"

namespace input_channel_test
{
namespace
{
struct SwitchCase
{
    const char* id;
    const char* key;
    const char* onWrite;
    const char* offWrite;
    std::optional<int> tab; // module switches: the panel's tab when switched on
    bool micPage;           // and its isMicPage
};

const SwitchCase switchCases[] = {
    { "mic1.comp", "comp", "0x00040010 01000000", "0x00040010 00000000", 0, true },
    { "mic1.eq", "eq1", "0x01040010 01000000", "0x01040010 00000000", 1, true },
    { "mic1.hpf", "hpf1", "0x00020010 01000000", "0x00020010 00000000", 2, true },
    { "mic1.48v", "48v", "0x00020011 01000000", "0x00020011 00000000", std::nullopt, false },
    { "mic1.rev", "rev1", "0x00010010 01000000", "0x00010010 00000000", std::nullopt, false },
    { "mic1.mute", "mute1", "0x00090010 01000000", "0x00090010 00000000", std::nullopt, false },
    { "mic1.solo", "solo1", "0x000a0010 01000000", "0x000a0010 00000000", std::nullopt, false },
    { "line2.inst", "inst", "0x02040010 01000000", "0x02040010 00000000", 3, false },
    { "line2.eq", "eq2", "0x03040010 01000000", "0x03040010 00000000", 4, false },
    { "line2.hpf", "hpf2", "0x01020010 01000000", "0x01020010 00000000", 5, false },
    { "line2.rev", "rev2", "0x01010010 01000000", "0x01010010 00000000", std::nullopt, false },
    { "line2.mute", "mute2", "0x01090010 01000000", "0x01090010 00000000", std::nullopt, false },
    { "line2.solo", "solo2", "0x010a0010 01000000", "0x010a0010 00000000", std::nullopt, false },
};

TEST_F (InputStrips, EachSwitchSendsItsOneMessageAndModuleSwitchesTurnThePanelOnlyWhenSwitchedOn)
{
    auto& tabs = *app->models.find<MyNotifier>();
    for (const auto& c : switchCases)
    {
        SCOPED_TRACE (c.id);
        auto& image = dynamic_cast<ImageSwitch&> (control (c.id));
        ASSERT_FALSE (buttonStateMap[c.key]);

        // The panel shows some other page before each tap.
        const auto otherTab = (c.tab.value_or (0) + 1) % 6;
        isMicPage = ! c.micPage;
        tabs.updateData (otherTab);
        EXPECT_EQ (writesOf ([&] { click (c.id); }), (Writes { c.onWrite }));
        EXPECT_TRUE (buttonStateMap[c.key]);
        EXPECT_TRUE (image.isOn());
        EXPECT_EQ (isMicPage, c.tab ? c.micPage : ! c.micPage);
        EXPECT_EQ (tabs.tab(), c.tab.value_or (otherTab));

        // Off: 0 is sent and the panel stays where it is.
        isMicPage = ! c.micPage;
        tabs.updateData (otherTab);
        EXPECT_EQ (writesOf ([&] { click (c.id); }), (Writes { c.offWrite }));
        EXPECT_FALSE (buttonStateMap[c.key]);
        EXPECT_FALSE (image.isOn());
        EXPECT_EQ (isMicPage, ! c.micPage);
        EXPECT_EQ (tabs.tab(), otherTab);
    }
}

// Every control of the strips is in the console's layout under its own ID, once.
TEST_F (InputStrips, EveryControlIsInTheLayoutUnderItsOwnId)
{
    std::vector<juce::String> expected;
    for (const auto* strip : { "mic1", "line2" })
        for (const auto* control : { "eq", "hpf", "rev", "mute", "solo", "send", "send.value", "pan", "fader", "fader.value", "meter" })
            expected.push_back (juce::String (strip) + "." + control);
    for (const auto* id : { "mic1.comp", "mic1.48v", "line2.inst" })
        expected.push_back (id);

    std::map<juce::String, int> seen;
    for (const auto& target : collectLayout (console()))
        if (target.id.startsWith ("mic1.") || target.id.startsWith ("line2."))
            ++seen[target.id];
    EXPECT_EQ (seen.size(), expected.size());
    for (const auto& id : expected)
        EXPECT_EQ (seen[id], 1) << id;
}

TEST_F (InputStrips, ATapOnlyCountsWhenPressAndReleaseAreBothOnTheSwitch)
{
    auto& comp = control ("mic1.comp");
    const auto inside = comp.getLocalBounds().toFloat().getCentre();
    const auto outside = inside + juce::Point<float> (0, (float) comp.getHeight());
    EXPECT_EQ (writesOf ([&] {
                   window->press (comp, inside);
                   window->dragTo (comp, inside, outside, 4);
                   window->release (comp, outside);
               }),
               Writes {});
    EXPECT_FALSE (buttonStateMap["comp"]);
}

TEST_F (InputStrips, SwitchingMuteOrSoloOnClearsTheOthersKeyOnlyWhenThePresetHoldsItSet)
{
    // The mixer's block: MIC 1 muted, LINE/INST 2 soloed.
    mixerPreset ([] (deck::PresetImage& p) {
        p[424] = 1; // mute of MIC 1
        p[429] = 1; // solo of LINE/INST 2
    });
    ASSERT_TRUE (buttonStateMap["mute1"]);
    ASSERT_TRUE (buttonStateMap["solo2"]);
    EXPECT_TRUE (mic().meter().isMuted());

    EXPECT_EQ (writesOf ([&] { click ("mic1.solo"); }), (Writes { "0x000a0010 01000000" }));
    EXPECT_FALSE (buttonStateMap["mute1"]);
    EXPECT_FALSE (dynamic_cast<ImageSwitch&> (control ("mic1.mute")).isOn());
    EXPECT_FALSE (mic().meter().isMuted());
    EXPECT_EQ (presetModel().presetData.muteOn[0], 1); // the model keeps the mixer's value
    EXPECT_TRUE (buttonStateMap["solo2"]);            // the other strip is not touched

    EXPECT_EQ (writesOf ([&] { click ("line2.mute"); }), (Writes { "0x01090010 01000000" }));
    EXPECT_FALSE (buttonStateMap["solo2"]);
    EXPECT_EQ (presetModel().presetData.soloOn[1], 1);
    EXPECT_TRUE (line().meter().isMuted());

    // MIC 1's solo, stored as 1 by its tap, loses its key when MUTE goes on.
    EXPECT_EQ (writesOf ([&] { click ("mic1.mute"); }), (Writes { "0x00090010 01000000" }));
    EXPECT_FALSE (buttonStateMap["solo1"]);

    // Switching one off touches only its own key.
    buttonStateMap.set ("solo1", true);
    EXPECT_EQ (writesOf ([&] { click ("mic1.mute"); }), (Writes { "0x00090010 00000000" }));
    EXPECT_TRUE (buttonStateMap["solo1"]);
}

TEST_F (InputStrips, TheSoloKeyStaysWhenOnlyTheKeyButNotThePresetHoldsIt)
{
    buttonStateMap.set ("solo1", true); // the model's solo of MIC 1 is 0 (the mixer's block)
    ASSERT_EQ (presetModel().presetData.soloOn[0], 0);
    EXPECT_EQ (writesOf ([&] { click ("mic1.mute"); }), (Writes { "0x00090010 01000000" }));
    EXPECT_TRUE (buttonStateMap["solo1"]);
    buttonStateMap.set ("solo1", false);
}

TEST_F (InputStrips, The48VLampFollowsTheMixersNoticeWithoutAWrite)
{
    auto& lamp = dynamic_cast<ImageSwitch&> (control ("mic1.48v"));
    EXPECT_EQ (writesOf ([&] { click ("mic1.48v"); }), (Writes { "0x00020011 01000000" }));
    ASSERT_TRUE (lamp.isOn());

    // The mixer's own 48V switch: 0 off, 1 on, any other value off.
    const struct
    {
        deck::Bytes data;
        bool on;
    } changes[] = { { { 0x00 }, false }, { { 0x01 }, true }, { { 0x02 }, false }, { { 0x01 }, true } };
    for (const auto& c : changes)
    {
        SCOPED_TRACE (testing::PrintToString (c.data));
        EXPECT_EQ (writesOf ([&] { afterNotice (0x20011, [&] { return deck->hardwareChange (0x20011, c.data); }); }), Writes {});
        EXPECT_EQ (buttonStateMap["48v"], c.on);
        EXPECT_EQ (lamp.isOn(), c.on);
    }
    // An empty notice changes nothing.
    EXPECT_EQ (writesOf ([&] { noticeAndWait (0x20011, deck::Bytes {}); }), Writes {});
    EXPECT_TRUE (lamp.isOn());
    // LINE/INST 2 has no 48V: the notice leaves its switches alone.
    EXPECT_FALSE (buttonStateMap["inst"]);
}
} // namespace
} // namespace input_channel_test
