// The console on the emulated mixer: MONO uncovers both pans at the tap, with no message from the
// mixer; and a drag (or a press) that began on the shown console and goes on after it was hidden
// (JUCE keeps sending it to its component) acts on nothing, in every section, through the next
// handshake too.
#include "notice_count.h"
#include "sections_fixture.h"

#include "pages/insert_effect/insert_effect.h"

namespace
{
using namespace sections_testing;
using testing_support::NoticeCount;

TEST_F (SectionsTest, MonoUncoversBothPansAtTheTapWithoutAMessage)
{
    auto& mic = console().inputChannel.mic1();
    auto& line = console().inputChannel.lineInst2();
    ASSERT_TRUE (mic.panCover().isVisible());
    const NoticeCount notices;

    tap (master().mono);
    EXPECT_FALSE (mic.panCover().isVisible());
    EXPECT_FALSE (line.panCover().isVisible());
    EXPECT_DOUBLE_EQ (mic.panSlider().getValue(), 0.0);
    EXPECT_DOUBLE_EQ (line.panSlider().getValue(), 0.0);

    tap (master().mono);
    EXPECT_TRUE (mic.panCover().isVisible());
    EXPECT_TRUE (line.panCover().isVisible());
    EXPECT_DOUBLE_EQ (mic.panSlider().getValue(), -50.0);
    EXPECT_DOUBLE_EQ (line.panSlider().getValue(), 50.0);
    EXPECT_EQ (notices.count, 0) << "the mixer sent nothing meanwhile: " << notices.addresses;
}

TEST_F (SectionsTest, ADragOrPressThatOutlivesTheConsolesHidingActsOnNothing)
{
    // every effect module on, the mixer's reverb switch on: nothing is covered
    mixerPreset ([] (deck::PresetImage& p) { p[9] = 0x0f; });
    hw (QZAddress::reverb, { 1 });
    ASSERT_TRUE (console().insertEffect.comp().isShowing());
    ASSERT_FALSE (reverb().cover().isVisible());

    struct Case
    {
        const char* what;
        std::function<juce::Component&()> control;
        const char* writes;            // how its writes begin in the mixer's log
        std::function<std::string()> state; // what it would change, as text
        bool drags;                    // a drag; else a press released after the hiding
    };
    auto faderLevel = [this] (size_t i) { return std::to_string (presetModel().presetData.faderLevel[i]); };
    auto fxParams = [this] {
        std::string s;
        for (auto v : presetModel().presetData.fxParams)
            s += std::to_string (v) + " ";
        return s;
    };
    const Case cases[] = {
        { "input fader", [this] () -> juce::Component& { return console().inputChannel.mic1().fader().slider().getSlider(); },
          "0x000b0010", [=] { return faderLevel (0); }, true },
        { "insert-effect knob", [this] () -> juce::Component& { return console().insertEffect.comp().knobs().knob (0); },
          "0x00080010 00000000", fxParams, true },
        { "loopback fader", [this] () -> juce::Component& { return playback().usb().fader.fader().getSlider(); }, "0x020b0010",
          [=] { return faderLevel (2); }, true },
        { "reverb knob", [this] () -> juce::Component& { return reverb().knob(); }, "0x00080010 04000000", fxParams, true },
        { "MONO", [this] () -> juce::Component& { return master().mono; }, "0x00110010",
          [] { return std::to_string (buttonStateMap[SwitchKey::mono]); }, false },
        { "status lamp", [this] () -> juce::Component& { return statusBar().lamp (0); }, "0x00030011",
          [] { return std::to_string (buttonStateMap[SwitchKey::efx]); }, false },
    };
    for (const auto& c : cases)
    {
        auto& control = c.control();
        ASSERT_TRUE (control.isShowing()) << c.what;
        const auto box = control.getLocalBounds().toFloat();
        const auto start = box.getCentre(), middle = start.translated (0, -box.getHeight() / 6), end = start.translated (0, -box.getHeight() / 3);
        window->press (control, start);
        if (c.drags)
            window->dragTo (control, start, middle, 3); // these moves act: the console is shown

        deck->unplug();
        ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::notConnected; })) << c.what;
        const auto hidden = mark();
        const auto before = c.state();
        if (c.drags)
            window->dragTo (control, middle, end, 4);
        window->release (control, c.drags ? end : start);
        EXPECT_EQ (c.state(), before) << c.what;

        deck->plug();
        ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::connected; })) << c.what;
        for (const auto& line : writesSince (hidden))
            EXPECT_NE (line.rfind (c.writes, 0), 0u) << c.what << ": " << line;
        mixerPreset ([] (deck::PresetImage& p) { p[9] = 0x0f; });
        hw (QZAddress::reverb, { 1 });
    }
}
} // namespace
