// The master section and the status bar through the real console against the emulated mixer:
// MONO's three writes and the model's pans, the DSP pair, MUTE from a tap and from the mixer, the
// master meter, the status lamps and their notices, and the handlers while the console is hidden.
#include "sections_fixture.h"

#include "pages/bus_controller/master_switch_images.h"

namespace
{
using namespace sections_testing;

// The list comparison is exact, so a missing, extra or reordered write fails as much as a wrong
// value. The flag goes first, then the pan of each of the two inputs.
TEST_F (SectionsTest, MonoSendsTheMonoFlagThenBothPansCentredOnAndHardLeftAndRightOff)
{
    // The switch toggles, so the expected writes hold only if MONO starts off.
    ASSERT_FALSE (buttonStateMap["mono"]);
    auto from = mark();
    tap (master().mono);
    // Each entry is an address and four payload bytes, lowest byte first. The two pan addresses
    // differ only in their top byte, 0x00 and 0x01, which selects the input.
    EXPECT_EQ (writesSince (from), (Writes { "0x00110010 01000000", "0x000c0010 00000000", "0x010c0010 00000000" }));
    EXPECT_TRUE (master().mono.isOn());
    EXPECT_EQ (presetModel().presetData.pan, (std::vector<double> { 0.0, 0.0 }));
    EXPECT_EQ (presetModel().presetData.monoOn, 1);
    EXPECT_EQ (consoleLines.count ("mono:1"), 1);

    from = mark();
    tap (master().mono);
    // The pans travel as 32-bit floats: -50.0 is 0xc2480000, sent as 000048c2, and 50.0 is
    // 0x42480000, sent as 00004842.
    EXPECT_EQ (writesSince (from), (Writes { "0x00110010 00000000", "0x000c0010 000048c2", "0x010c0010 00004842" }));
    EXPECT_FALSE (master().mono.isOn());
    EXPECT_EQ (presetModel().presetData.pan, (std::vector<double> { -50.0, 50.0 }));
}

TEST_F (SectionsTest, DspRecThenDspMonFromModeOneSwitchTheSourceEachTimeAndKeepTheKeysOpposite)
{
    // Mode 1 lights dspRec and leaves dspMon dark, which gives the pair a known start.
    mixerPreset ([] (deck::PresetImage& p) { p[dspModeByte] = 1; });
    ASSERT_TRUE (master().dspRec.isOn());
    ASSERT_FALSE (master().dspMon.isOn());

    auto from = mark();
    tap (master().dspRec);
    // Tapping the lit key doesn't just put it out: it selects the other source, so mode 0 is
    // written and dspMon lights.
    EXPECT_EQ (writesSince (from), (Writes { "0x000f0010 00000000" }));
    EXPECT_FALSE (master().dspRec.isOn());
    EXPECT_TRUE (master().dspMon.isOn());

    from = mark();
    tap (master().dspMon);
    EXPECT_EQ (writesSince (from), (Writes { "0x000f0010 01000000" }));
    EXPECT_TRUE (master().dspRec.isOn());
    EXPECT_FALSE (master().dspMon.isOn());
    EXPECT_EQ (presetModel().presetData.dspMode, 1);

    // After a block with another mode both keys are off; a tap still leaves them opposite.
    mixerPreset ([] (deck::PresetImage& p) { p[dspModeByte] = 2; });
    ASSERT_FALSE (master().dspRec.isOn());
    ASSERT_FALSE (master().dspMon.isOn());
    from = mark();
    tap (master().dspMon);
    // From mode 2 the tapped key itself lights: dspMon on means mode 0. In the step before, the
    // same key was lit, and its tap wrote 1.
    EXPECT_EQ (writesSince (from), (Writes { "0x000f0010 00000000" }));
    EXPECT_FALSE (master().dspRec.isOn());
    EXPECT_TRUE (master().dspMon.isOn());
}

TEST_F (SectionsTest, MasterMuteFromATapAndFromTheMixerLightsTheSwitchAndTheMeterOverlay)
{
    auto from = mark();
    tap (master().mute);
    EXPECT_EQ (writesSince (from), (Writes { "0x00070011 01000000" }));
    EXPECT_TRUE (master().mute.isOn());
    EXPECT_TRUE (master().meter.isMuted());

    // The tap left MUTE on, so the notices run 0 then 1 and each has to change the state to pass.
    hw (QZAddress::masterMute, { 0 });
    EXPECT_FALSE (master().mute.isOn());
    EXPECT_FALSE (master().meter.isMuted());
    hw (QZAddress::masterMute, { 1 });
    EXPECT_TRUE (master().mute.isOn());
    EXPECT_TRUE (master().meter.isMuted());
    // Two notices have arrived so far and there are two lines: the tap before them logs none.
    EXPECT_EQ (consoleLines.count (juce::String::fromUTF8 ("MUTESWITCH开关")), 2);
    // A value other than 1 turns it off.
    hw (QZAddress::masterMute, { 2 });
    EXPECT_FALSE (master().mute.isOn());
}

TEST_F (SectionsTest, TheMasterMeterTakesLevelsEightAndNine)
{
    // The first eight levels are 0 dB, which would give a target of 0.0, so a meter reading the
    // wrong index fails. -12 dB gives 12 / 60 = 0.2, and -70 dB is below the -60 dB floor and is
    // held at 1.0, an empty bar.
    meters ({ 0, 0, 0, 0, 0, 0, 0, 0, -12, -70 });
    EXPECT_DOUBLE_EQ (master().meter.leftBar().target, 0.2);
    EXPECT_DOUBLE_EQ (master().meter.rightBar().target, 1.0);
}

TEST_F (SectionsTest, StatusLampsSendTheirSwitchAndFollowTheirNotices)
{
    // The emulated mixer starts with effects and monitoring on, ON AIR off.
    ASSERT_TRUE (statusBar().lamp (0).isOn());
    ASSERT_TRUE (statusBar().lamp (1).isOn());
    ASSERT_FALSE (statusBar().lamp (2).isOn());

    const auto from = mark();
    for (size_t i = 0; i < 3; ++i)
        tap (statusBar().lamp (i));
    // Each tap sends the opposite of its lamp's starting state: off, off, on.
    EXPECT_EQ (writesSince (from), (Writes { "0x00030011 00000000", "0x00050011 00000000", "0x00060011 01000000" }));
    EXPECT_FALSE (statusBar().lamp (0).isOn());
    EXPECT_FALSE (statusBar().lamp (1).isOn());
    EXPECT_TRUE (statusBar().lamp (2).isOn());
    EXPECT_EQ (consoleLines.count ("onair"), 1);

    // Each notice carries the opposite of what the tap set, so a lamp that ignored its notice
    // would fail.
    hw (QZAddress::effects, { 1 });
    hw (QZAddress::monitoring, { 1 });
    hw (QZAddress::onAir, { 0 });
    EXPECT_TRUE (statusBar().lamp (0).isOn());
    EXPECT_TRUE (statusBar().lamp (1).isOn());
    EXPECT_FALSE (statusBar().lamp (2).isOn());
    EXPECT_EQ (consoleLines.count (juce::String::fromUTF8 ("MONITOR开关:1")), 1);
    EXPECT_EQ (consoleLines.count (juce::String::fromUTF8 ("ONAIR开关返回的值:0")), 1);
}

TEST_F (SectionsTest, TheChineseInterfaceShowsTheChineseMasterSetAndLeavesTheStatusBarAsItIs)
{
    const auto statusBefore = testing_support::snapshot (statusBar());
    const auto muteBefore = testing_support::snapshot (master().mute);
    EXPECT_FALSE (master_switch_images::chineseSet());

    translations().setLocale (runtime::Locale { "zh", "CN" });
    EXPECT_TRUE (master_switch_images::chineseSet());
    const auto statusAfter = testing_support::snapshot (statusBar());
    const auto muteAfter = testing_support::snapshot (master().mute);
    // The snapshots are already taken, so English can come back before the checks. The names below
    // depend on the arguments alone: the Chinese one is returned although the locale is English
    // again.
    translations().setLocale (runtime::Locale { "en", "US" });

    EXPECT_EQ (master_switch_images::imageName (master_switch_images::mute, true, true), "assets/images/ctl_btn_mute_chinese_on.png");
    EXPECT_EQ (master_switch_images::imageName (master_switch_images::dspRec, false, false), "assets/images/ctl_btn_dsprec_off.png");
    auto same = [] (const juce::Image& a, const juce::Image& b) {
        // Equal bounds are required first, so the loops read the same pixels in both images. The
        // match is exact, with no tolerance.
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE (same (statusBefore, statusAfter));
    EXPECT_FALSE (same (muteBefore, muteAfter));
}

TEST_F (SectionsTest, WhileTheConsoleIsHiddenTheSectionsHandlersDoNothingAndItShowsAgainSilent)
{
    meters ({ 0, 0, 0, 0, -6, -6, -6, -6, -6, -6 });
    ASSERT_DOUBLE_EQ (master().meter.leftBar().target, 0.1);

    deck->unplug();
    ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::notConnected; }));
    // The model is changed by hand to values that would show if a handler ran: -30 dB would move
    // the targets from 0.1 to 0.5, and mute would turn on.
    globalModel().meters.fill (-30.0);
    globalModel().globalData.mute = 1;
    auto& bus = GlobalEventBus::getInstance().event;
    // Fired directly on the bus, as the unplugged mixer can't send these notices.
    bus.fire (QZGlobalMessageEvent { 0xb0011 });
    bus.fire (QZGlobalMessageEvent { 0x70011 });
    // Gives work that a handler might have posted to the message loop time to run before the
    // checks.
    pumpFor (std::chrono::milliseconds (50));
    EXPECT_DOUBLE_EQ (master().meter.leftBar().target, 0.1);
    EXPECT_DOUBLE_EQ (playback().usb().meter.leftBar().target, 0.1);
    EXPECT_FALSE (buttonStateMap["mute"]);

    deck->plug();
    ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::connected; }));
    // 1.0 is an empty bar: neither the 0.1 from before the unplugging nor the 0.5 of the levels
    // set while hidden may come back.
    EXPECT_DOUBLE_EQ (master().meter.leftBar().target, 1.0);
    EXPECT_DOUBLE_EQ (playback().otg().meter.rightBar().target, 1.0);
}
} // namespace
