// The strips' value controls in the real console: the send knob (× 100 shown, ÷ 100 sent), the
// faders, the pan sliders and their covers while "mono" is off, and values from the mixer that
// no control can show (out of range, not finite) drawn clamped.
#include "input_strips_fixture.h"

namespace input_channel_test
{
namespace
{
const juce::String minusInfinity (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));

class Pans : public InputStrips
{
protected:
    // The mixer's block with these pans and "mono".
    void pansFromTheMixer (float mic, float line, bool mono)
    {
        mixerPreset ([=] (deck::PresetImage& p) {
            setFloat (p, 448, mic);
            setFloat (p, 452, line);
            p[464] = mono ? 1 : 0;
        });
    }
};

TEST_F (InputStrips, TheSendKnobShowsTheLevelTimesAHundredAndSendsWhatItReportsOverAHundred)
{
    mixerPreset ([] (deck::PresetImage& p) { setFloat (p, 456, 0.5f); });
    auto& knob = mic().sendKnob();
    EXPECT_EQ (knob.getValueBox().getShownText(), "50");

    // A knob's wheel down raises it: one step of a hovered scroll.
    const juce::Point<float> face (knob.getWidth() / 2.0f, knob.getHeight() * 0.12f);
    EXPECT_EQ (writesOf ([&] { window->wheel (knob, face, 100); }), (Writes { "0x000d0010 " + floatHex (0.51f) }));
    EXPECT_EQ (knob.getValueBox().getShownText(), "51");
    EXPECT_DOUBLE_EQ (presetModel().presetData.sendLevel[0], 0.51);

    // Typing starts by reporting the shown value, then the typed one.
    mixerPreset ([] (deck::PresetImage& p) { setFloat (p, 456, 0.5f); });
    EXPECT_EQ (writesOf ([&] { typeInto ("mic1.send.value", "37"); }),
               (Writes { "0x000d0010 " + floatHex (0.5f), "0x000d0010 " + floatHex (0.37f) }));
    EXPECT_EQ (knob.getValueBox().getShownText(), "37");

    // LINE/INST 2 writes its own element.
    auto& lineKnob = line().sendKnob();
    EXPECT_EQ (writesOf ([&] { window->wheel (lineKnob, face, -100); }), (Writes { "0x010d0010 " + floatHex (0.0f) }));
}

TEST_F (InputStrips, FadersSendTypedLevelsAndADoubleClickGoesToZeroDecibels)
{
    EXPECT_EQ (writesOf ([&] { typeInto ("mic1.fader.value", "-20"); }), (Writes { "0x000b0010 0000a0c1" }));
    EXPECT_EQ (dynamic_cast<ValueBox&> (control ("mic1.fader.value")).getShownText(), "-20");
    EXPECT_DOUBLE_EQ (mic().fader().storedLevel(), -20.0);

    // The first press of a double-click on the track reports its place first.
    auto& fader = line().fader().slider();
    const juce::Point<float> onTrack (fader.getWidth() - 40 * 0.5f, 120 * 0.5f);
    const auto writes = writesOf ([&] {
        window->click (fader, onTrack);
        window->click (fader, onTrack);
    });
    ASSERT_FALSE (writes.empty());
    EXPECT_EQ (writes.back(), "0x010b0010 00000000");
    for (const auto& w : writes)
        EXPECT_EQ (w.substr (0, 10), "0x010b0010");
    EXPECT_EQ (line().fader().storedLevel(), 0.0);
    EXPECT_EQ (fader.getValueBox().getShownText(), "0");
}

// The writes of one drag may merge while they wait to be sent; the last level always arrives.
TEST_F (InputStrips, ADraggedFaderSendsItsLevelsAndTheLastOneArrives)
{
    auto& fader = mic().fader().slider();
    const juce::Point<float> from (fader.getWidth() - 20.0f, 300 * 0.5f), to (from.x, 60 * 0.5f);
    const auto writes = writesOf ([&] {
        window->press (fader, from);
        window->dragTo (fader, from, to, 5);
        window->release (fader, to);
    });
    ASSERT_FALSE (writes.empty());
    for (const auto& w : writes)
        EXPECT_EQ (w.substr (0, 10), "0x000b0010");
    EXPECT_EQ (writes.back(), "0x000b0010 " + floatHex ((float) mic().fader().storedLevel()));
    EXPECT_GT (mic().fader().storedLevel(), 0.0);
}

TEST_F (Pans, WhileMonoIsOffThePansRestAtTheirSidesUnderCoversAndTakeNoInput)
{
    pansFromTheMixer (20.0f, -30.0f, false);
    ASSERT_FALSE (buttonStateMap["mono"]);
    EXPECT_EQ (mic().panSlider().getValue(), -50.0);
    EXPECT_EQ (line().panSlider().getValue(), 50.0);
    for (auto* strip : { &mic(), &line() })
    {
        EXPECT_TRUE (strip->panCover().isVisible());
        const auto cover = strip->panCover().getBounds(), pan = strip->panSlider().getBounds();
        EXPECT_TRUE (pan.contains (cover));
        EXPECT_LE (std::abs (cover.getCentreX() - pan.getCentreX()), 1);
        EXPECT_LE (std::abs (cover.getCentreY() - pan.getCentreY()), 1);
    }

    // Anywhere on the slider: under the cover, in its margins, a double-click, the wheel.
    for (const auto* id : { "mic1.pan", "line2.pan" })
    {
        SCOPED_TRACE (id);
        auto& pan = control (id);
        const auto w = (float) pan.getWidth(), h = (float) pan.getHeight();
        EXPECT_EQ (writesOf ([&] {
                       for (const auto p : { juce::Point<float> (w / 2, h / 2), juce::Point<float> (1, h / 2),
                                             juce::Point<float> (w - 1, h / 2), juce::Point<float> (w / 2, 1),
                                             juce::Point<float> (w * 0.3f, h - 1) })
                       {
                           window->click (pan, p);
                           window->click (pan, p);
                           window->wheel (pan, p, 100);
                       }
                       window->press (pan, { 1, h / 2 });
                       window->dragTo (pan, { 1, h / 2 }, { w - 1, h / 2 }, 6);
                       window->release (pan, { w - 1, h / 2 });
                   }),
                   Writes {});
    }
    EXPECT_EQ (mic().panSlider().getValue(), -50.0);
    EXPECT_EQ (line().panSlider().getValue(), 50.0);
    EXPECT_EQ (presetModel().presetData.pan[0], 20.0);
}

TEST_F (Pans, WithMonoOnThePansShowTheStoredValuesAndSendWhatTheyReport)
{
    pansFromTheMixer (20.0f, -30.0f, true);
    ASSERT_TRUE (buttonStateMap["mono"]);
    EXPECT_EQ (mic().panSlider().getValue(), 20.0);
    EXPECT_EQ (line().panSlider().getValue(), -30.0);
    EXPECT_FALSE (mic().panCover().isVisible());

    auto& pan = line().panSlider();
    const auto writes = writesOf ([&] { window->click (pan, { pan.getWidth() * 0.7f, pan.getHeight() / 2.0f }); });
    EXPECT_EQ (writes, (Writes { "0x010c0010 " + floatHex ((float) presetModel().presetData.pan[1]) }));
    EXPECT_EQ (pan.getValue(), presetModel().presetData.pan[1]);
    EXPECT_GT (pan.getValue(), 0.0);

    // The master's MONO switch rewrites both pans and the key without a notice of its own; the
    // strips show it at the next message from the mixer, whatever it is.
    buttonStateMap.set ("mono", false);
    presetModel().setPresetData (0xc0010, 0, -50.0);
    presetModel().setPresetData (0xc0010, 1, 50.0);
    deck->sendMeters ({ -20, -20, -20, -20, -20, -20, -20, -20, -20, -20 });
    EXPECT_TRUE (pumpUntil ([&] { return mic().panCover().isVisible() && line().panCover().isVisible(); }));
    EXPECT_EQ (pan.getValue(), 50.0);
}

// Values the mixer sends that no control can show are drawn at the nearer end (NaN at the lower
// one); nothing is written back.
TEST_F (InputStrips, NonFiniteAndOutOfRangeValuesFromTheMixerAreDrawnClamped)
{
    mixerPreset ([] (deck::PresetImage& p) { p[464] = 1; }); // mono on: the pans show the model
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct
    {
        uint32_t address;
        float value;
        std::function<juce::String()> shown;
        juce::String expected;
    } cases[] = {
        { 0xb0010, nan, [&] { return mic().fader().slider().getValueBox().getShownText(); }, minusInfinity },
        { 0x10b0010, inf, [&] { return line().fader().slider().getValueBox().getShownText(); }, "10" },
        { 0x10b0010, 40.0f, [&] { return line().fader().slider().getValueBox().getShownText(); }, "10" },
        { 0xb0010, -inf, [&] { return mic().fader().slider().getValueBox().getShownText(); }, minusInfinity },
        { 0xd0010, nan, [&] { return mic().sendKnob().getValueBox().getShownText(); }, "0" },
        { 0x10d0010, 7.5f, [&] { return line().sendKnob().getValueBox().getShownText(); }, "100" },
        { 0x10d0010, -inf, [&] { return line().sendKnob().getValueBox().getShownText(); }, "0" },
        { 0xc0010, nan, [&] { return juce::String (mic().panSlider().getValue()); }, juce::String (-50.0) },
        { 0x10c0010, 1e30f, [&] { return juce::String (line().panSlider().getValue()); }, juce::String (50.0) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString ((int) c.address).toStdString() + " " + std::to_string (c.value));
        EXPECT_EQ (writesOf ([&] { noticeAndWait (c.address, floatData (c.value)); }), Writes {});
        EXPECT_EQ (c.shown(), c.expected);
    }
    EXPECT_EQ (mic().fader().storedLevel(), -51.0);
}
} // namespace
} // namespace input_channel_test
