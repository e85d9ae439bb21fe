// The strips following the mixer's notices in the real console: the meters, malformed and short
// notices, the debug lines, the redraw 200 ms after a decoded preset block and that it does
// nothing once the console is hidden.
#include "input_strips_fixture.h"

namespace input_channel_test
{
namespace
{
const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

std::pair<double, double> targets (InputStrip& strip)
{
    return { strip.meter().leftBar().target, strip.meter().rightBar().target };
}

juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

TEST_F (InputStrips, MetersTakeTheirLevelsByTheDecibelRule)
{
    const struct
    {
        std::array<float, 10> levels;
        std::pair<double, double> mic, line;
    } cases[] = {
        { { -60, -61, -30, -6, 0, 0, 0, 0, 0, 0 }, { 1, 1 }, { 0.5, 0.1 } },
        { { 0, 3, -15, -59.4f, -60, -60, -60, -60, -60, -60 }, { 0, 0 }, { 0.25, 0.99 } },
        { { nan, inf, -inf, -0.6f, 0, 0, 0, 0, 0, 0 }, { 1, 0 }, { 1, 0.01 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (writesOf ([&] { metersAndWait (c.levels); }), Writes {});
        EXPECT_NEAR (targets (mic()).first, c.mic.first, 1e-6);
        EXPECT_NEAR (targets (mic()).second, c.mic.second, 1e-6);
        EXPECT_NEAR (targets (line()).first, c.line.first, 1e-6);
        EXPECT_NEAR (targets (line()).second, c.line.second, 1e-6);
    }
}

// Notices that are short, of unknown addresses or for other channels change nothing the strips
// show and write nothing.
TEST_F (InputStrips, ShortUnknownAndForeignNoticesChangeNothingShown)
{
    metersAndWait ({ -30, -6, -30, -6, 0, 0, 0, 0, 0, 0 });
    EXPECT_EQ (writesOf ([&] { click ("mic1.48v"); }), (Writes { "0x00020011 01000000" }));
    const auto shownNow = [this] {
        juce::StringArray s;
        for (auto* strip : { &mic(), &line() })
        {
            for (const auto& sw : strip->spec().switches)
                s.add (juce::String (sw.id) + (strip->switchNamed (sw.id)->isOn() ? "1" : "0"));
            s.add (strip->sendKnob().getValueBox().getShownText());
            s.add (juce::String (strip->panSlider().getValue()));
            s.add (strip->fader().slider().getValueBox().getShownText());
            s.add (juce::String (targets (*strip).first) + "/" + juce::String (targets (*strip).second));
            s.add (strip->panCover().isVisible() ? "covered" : "open");
        }
        return s.joinIntoString (" ");
    };
    const auto before = shownNow();
    const struct
    {
        uint32_t address;
        deck::Bytes data;
    } notices[] = {
        { 0xb0010, { 0x00, 0x00 } },           // a fader level of two bytes
        { 0xd0010, {} },                       // an empty send
        { 0x20011, {} },                       // an empty 48V
        { 0xb0011, deck::Bytes (39, 0x00) },   // meters one byte short
        { 0x10, deck::Bytes (465, 0x01) },     // a preset block one byte short
        { 0x11, { 0x00, 0x01, 0x00 } },        // a global block too short
        { 0x7f0010, { 0x01, 0x00, 0x00, 0x00 } }, // an address without a field
        { 0x50b0010, floatData (-10.0f) },     // a fader of an element no strip shows
        { 0x1020011, { 0x00 } },               // 48V with an element index
        { 0x20b0010, floatData (nan) },        // the USB playback fader
    };
    for (const auto& n : notices)
    {
        SCOPED_TRACE (juce::String::toHexString ((int) n.address).toStdString());
        EXPECT_EQ (writesOf ([&] { noticeAndWait (n.address, n.data); }), Writes {});
        EXPECT_EQ (shownNow(), before);
    }
}

TEST_F (InputStrips, PresetNoticesWriteTheDebugLinesOfTheirParameters)
{
    // `lines`: how often the whole console writes it (the reverb panel writes "FXMODULEEN开关" too,
    // the playback strips "MUTE开关").
    const struct
    {
        uint32_t address;
        const char* line;
        int lines = 1;
    } named[] = {
        { 0x10010, "INVERSE开关" }, { 0x20010, "HPF开关" }, { 0x30010, "LOWCUT调节" },
        { 0x40010, "FXMODULEEN开关", 2 }, { 0x60010, "请求算法" }, { 0x90010, "MUTE开关", 2 },
        { 0xb0010, "VOLPOT音量推子" }, { 0xc0010, "PHASE调节" }, { 0xd0010, "SEND调节" },
    };
    for (const auto& n : named)
    {
        SCOPED_TRACE (n.line);
        noticeAndWait (n.address, deck::Bytes (4, 0x00));
        EXPECT_EQ (consoleLines.count (utf8 (n.line)), n.lines);
        // The full address counts: the same parameter of element 1 writes no line.
        noticeAndWait (n.address + 0x1000000, deck::Bytes (4, 0x00));
        EXPECT_EQ (consoleLines.count (utf8 (n.line)), n.lines);
    }

    // The strips and the status bar.
    consoleLines.clear();
    noticeAndWait (0x11, std::nullopt);
    EXPECT_EQ (consoleLines.count (utf8 ("请求全局数据成功")), 2);
}

TEST_F (InputStrips, ADecodedPresetBlockRedrawsTheStripsAgainAfterTwoHundredMilliseconds)
{
    consoleLines.clear();
    mixerPreset ([] (deck::PresetImage& p) { p[9] = 0x01; }); // the compressor on at the mixer
    EXPECT_TRUE (dynamic_cast<ImageSwitch&> (control ("mic1.comp")).isOn());
    EXPECT_EQ (consoleLines.count (utf8 ("请求预设前的通知")), 1);
    EXPECT_EQ (consoleLines.count (utf8 ("请求预设数据成功")), 1);
    EXPECT_TRUE (channel().isRedrawPending());
    EXPECT_EQ (consoleLines.count (utf8 ("请求预设后的通知")), 0);

    ASSERT_TRUE (pumpUntil ([this] { return consoleLines.count (utf8 ("请求预设后的通知")) == 1; }));
    const auto lines = consoleLines.lines();
    EXPECT_LT (lines.indexOf (utf8 ("请求预设前的通知")), lines.indexOf (utf8 ("请求预设数据成功")));
}

TEST_F (InputStrips, NothingActsOnTheStripsWhileTheConsoleIsHidden)
{
    metersAndWait ({ -30, -30, -30, -30, 0, 0, 0, 0, 0, 0 });
    consoleLines.clear();
    ASSERT_TRUE (deck->sendNotice (0x10));
    ASSERT_TRUE (pumpUntil ([this] { return channel().isRedrawPending(); }));
    deck->unplug(); // the mixer goes away during the wait
    ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::notConnected; }));
    ASSERT_FALSE (console().isVisible());
    ASSERT_TRUE (pumpUntil ([this] { return ! channel().isRedrawPending(); }));
    EXPECT_EQ (consoleLines.count (utf8 ("请求预设后的通知")), 0);

    // A meter notice, a 48V notice or a preset notice taken while hidden changes nothing on the
    // strips.
    const auto level = mic().meter().leftBar().target;
    const bool phantomPower = buttonStateMap["48v"];
    globalModel().meters[0] = -6;
    globalModel().globalData.phantomPower = phantomPower ? 0 : 1;
    GlobalEventBus::getInstance().event.fire (QZGlobalMessageEvent { 0xb0011 });
    GlobalEventBus::getInstance().event.fire (QZPresetMessageEvent { 0x90010 });
    GlobalEventBus::getInstance().event.fire (QZGlobalMessageEvent { 0x20011 });
    bool delivered = false;
    auto after = GlobalEventBus::getInstance().event.on<QZPresetMessageEvent> ([&] (const auto&) { delivered = true; });
    GlobalEventBus::getInstance().event.fire (QZPresetMessageEvent { 0 });
    ASSERT_TRUE (pumpUntil ([&] { return delivered; }));
    EXPECT_EQ (mic().meter().leftBar().target, level);
    EXPECT_EQ (buttonStateMap["48v"], phantomPower);
    EXPECT_EQ (consoleLines.count (utf8 ("MUTE开关")), 0);

    // The next connection shows silent meters.
    deck->plug();
    ASSERT_TRUE (pumpUntil ([this] { return page->status() == ConnectionStatus::connected; }));
    EXPECT_EQ (targets (mic()), (std::pair<double, double> { 1.0, 1.0 }));
    EXPECT_EQ (targets (line()), (std::pair<double, double> { 1.0, 1.0 }));
}
} // namespace
} // namespace input_channel_test
