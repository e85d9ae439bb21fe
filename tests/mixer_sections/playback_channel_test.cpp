// The playback strips through the real console against the emulated mixer: LOOPBACK and MUTE
// taps, the faders (drag and typing), the meters, and what the mixer's own changes show.
#include "sections_fixture.h"

#include "widgets/level_fader_model.h"

namespace
{
using namespace sections_testing;

// USB and OTG are neighbouring elements of both switch groups, but at different offsets: loopback
// 0 and 1, mute 2 and 3. The element is the top byte of the address, so 0x03090010 is element 3 of
// 0x90010, and the payload is a little-endian integer.
TEST_F (SectionsTest, PlaybackMuteAndLoopbackTapsSendTheirElementAndLightTheirImage)
{
    auto& otg = playback().otg();
    auto& usb = playback().usb();
    // A tap toggles, so the expected payload of 1 holds only if the switch starts off.
    ASSERT_FALSE (buttonStateMap["mute4"]);

    auto from = mark();
    tap (otg.mute);
    EXPECT_EQ (writesSince (from), (Writes { "0x03090010 01000000" }));
    EXPECT_TRUE (buttonStateMap["mute4"]);
    EXPECT_TRUE (otg.mute.isOn());
    EXPECT_TRUE (otg.meter.isMuted());
    EXPECT_FALSE (usb.meter.isMuted());
    EXPECT_FALSE (usb.mute.isOn());

    // The mixer's USB loopback on; a tap turns it off.
    mixerPreset ([] (deck::PresetImage& p) { p[loopbackByte] = 1; });
    ASSERT_TRUE (usb.loopback.isOn());
    from = mark();
    tap (usb.loopback);
    EXPECT_EQ (writesSince (from), (Writes { "0x000e0010 00000000" }));
    EXPECT_FALSE (usb.loopback.isOn());
    EXPECT_FALSE (otg.loopback.isOn());

    // One mark covers both taps, so the comparison checks their order as well as their content.
    from = mark();
    tap (otg.loopback);
    tap (usb.mute);
    EXPECT_EQ (writesSince (from), (Writes { "0x010e0010 01000000", "0x02090010 01000000" }));
    EXPECT_TRUE (usb.meter.isMuted());
}

TEST_F (SectionsTest, APresetBlockShowsTheStripsSwitchesFadersAndMeterOverlays)
{
    mixerPreset ([] (deck::PresetImage& p) {
        p[loopbackByte + 1] = 1;
        p[muteByte + 2] = 1;
        // Fader levels are four-byte floats from byte 432: index 2 (USB) is at byte 440, index 3
        // (OTG) at 444.
        putFloat (p, 432 + 4 * 2, -20.0f);
        putFloat (p, 432 + 4 * 3, 5.0f);
    });
    auto& usb = playback().usb();
    auto& otg = playback().otg();
    EXPECT_FALSE (usb.loopback.isOn());
    EXPECT_TRUE (otg.loopback.isOn());
    EXPECT_TRUE (usb.mute.isOn());
    EXPECT_TRUE (usb.meter.isMuted());
    EXPECT_FALSE (otg.meter.isMuted());
    EXPECT_EQ (usb.fader.fader().getValueBox().getShownText(), "-20");
    EXPECT_EQ (otg.fader.fader().getValueBox().getShownText(), "5");
    // The fader's position is the mapped level, not the dB value the box shows.
    EXPECT_DOUBLE_EQ (usb.fader.fader().getFaderPosition(), LevelFaderModel::mapper().mapXtoY (-20));
}

TEST_F (SectionsTest, DraggingTheOtgFaderToTheBottomSendsEveryLevelOnItsElementEndingAtMinus51)
{
    auto& fader = playback().otg().fader.fader();
    auto& slider = fader.getSlider();
    const auto track = slider.getTrack();
    // Positions run from -51 to 10, a span of 61, so this gives the thumb's share of the track:
    // -51 is 0, 0 is about 0.84 and 10 is 1.
    const auto thumb = juce::Point<float> (track.thumbX (fader.getFaderPosition() / 61.0 + 51.0 / 61.0), track.centreY())
                           .transformedBy (slider.getFrame().toComponent());
    // Ending 40 pixels below the slider takes the pointer past the track, so the last value must
    // stop at the range's end.
    const auto bottom = juce::Point<float> (thumb.x, (float) slider.getHeight() + 40.0f);

    const auto from = mark();
    window->press (slider, thumb);
    window->dragTo (slider, thumb, bottom, 8);
    window->release (slider, bottom);
    const auto writes = writesSince (from);
    ASSERT_FALSE (writes.empty());
    // Values on the way down depend on the drag's steps, so only the address is compared.
    for (const auto& w : writes)
        EXPECT_EQ (w.substr (0, 10), "0x030b0010");
    EXPECT_EQ (writes.back(), "0x030b0010 00004cc2"); // -51.0
    EXPECT_DOUBLE_EQ (presetModel().presetData.faderLevel[3], -51.0);
    // The lowest level is stored and sent as -51 but shown as minus infinity.
    EXPECT_EQ (fader.getValueBox().getShownText(), juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e")));
}

TEST_F (SectionsTest, TypedFaderLevelsAreSentRoundedAndClampedToTheFadersRange)
{
    auto& box = playback().otg().fader.fader().getValueBox();
    const struct
    {
        const char* typed;
        const char* write;
        double stored;
    } cases[] = { { "-20", "0x030b0010 0000a0c1", -20.0 }, { "12", "0x030b0010 00002041", 10.0 }, { "-60", "0x030b0010 00004cc2", -51.0 } };

    ASSERT_TRUE (window->takeFocus());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        const auto from = mark();
        tap (box);
        // Keys go to whatever has the focus, so typing must wait for the box's field.
        ASSERT_TRUE (pumpUntil ([&] { return box.getField() != nullptr && box.getField()->hasKeyboardFocus (true); }));
        // The field starts with the fader's level: select it all, then type over it.
        window->peer().handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        for (auto ch : juce::String (c.typed))
            window->peer().handleKeyPress (juce::KeyPress (ch, {}, ch));
        window->peer().handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        // Exactly one write is expected, so the single keystrokes must send nothing.
        EXPECT_EQ (writesSince (from), (Writes { c.write }));
        EXPECT_DOUBLE_EQ (presetModel().presetData.faderLevel[3], c.stored);
        EXPECT_FALSE (box.isEditing());
    }
}

TEST_F (SectionsTest, PlaybackMetersTakeLevelsFourToSevenAndANaNLevelIsSilent)
{
    // A bar's target is the level divided by -60: 0 gives 0, -15 gives 0.25 and -60 gives 1. The
    // surrounding -3 would give 0.05, exposing a wrong index.
    meters ({ -3, -3, -3, -3, 0, -60, -15, -45, -3, -3 });
    auto& usb = playback().usb().meter;
    auto& otg = playback().otg().meter;
    EXPECT_DOUBLE_EQ (usb.leftBar().target, 0.0);
    EXPECT_DOUBLE_EQ (usb.rightBar().target, 1.0);
    EXPECT_DOUBLE_EQ (otg.leftBar().target, 0.25);
    EXPECT_DOUBLE_EQ (otg.rightBar().target, 0.75);

    const auto nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Comparisons with NaN are false, so an ordinary clamp can let it through. Here NaN and -inf
    // must end at 1 (silent) and +inf at 0.
    meters ({ 0, 0, 0, 0, nan, inf, -inf, -30, 0, 0 });
    EXPECT_DOUBLE_EQ (usb.leftBar().target, 1.0);
    EXPECT_DOUBLE_EQ (usb.rightBar().target, 0.0);
    EXPECT_DOUBLE_EQ (otg.leftBar().target, 1.0);
    EXPECT_DOUBLE_EQ (otg.rightBar().target, 0.5);
}
} // namespace
