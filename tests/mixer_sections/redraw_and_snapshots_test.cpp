// What a message repaints: a meters notice only the meters, a state that changed without a
// notice of its own at the next message of any kind; and snapshots of each section in English
// and Chinese at scale 0.7 (written under the build tree to be looked at).
#include "sections_fixture.h"

#include "repaint_watch.h"

namespace
{
using namespace sections_testing;

// The meters of the console, in the console's coordinates.
std::vector<juce::Rectangle<int>> meterAreas (ConsoleScreen& console)
{
    std::vector<juce::Rectangle<int>> areas;
    for (auto* meter : std::initializer_list<juce::Component*> { &console.inputChannel.mic1().meter(),
                                                                 &console.inputChannel.lineInst2().meter(),
                                                                 &console.playBackChannel.usb().meter,
                                                                 &console.playBackChannel.otg().meter,
                                                                 &console.busController.meter })
        areas.push_back (console.getLocalArea (meter, meter->getLocalBounds()));
    return areas;
}

TEST_F (SectionsTest, AMetersNoticeRepaintsTheMetersAndNothingElse)
{
    // Also with levels from the mixer that are not finite: they are drawn clamped, once.
    mixerPreset ([] (deck::PresetImage& p) {
        const auto nan = std::numeric_limits<float>::quiet_NaN();
        putFloat (p, 432 + 4 * 2, nan);
        putFloat (p, 432 + 4 * 3, std::numeric_limits<float>::infinity());
        putInt (p, reverbModelByte, 0);
        putFloat (p, fxParamByte (4, 2), nan);
    });
    ASSERT_TRUE (reverb().knob().isVisible());
    EXPECT_DOUBLE_EQ (reverb().knob().getValue(), 0.0);
    EXPECT_EQ (playback().usb().fader.fader().getValueBox().getShownText(), juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e")));
    EXPECT_EQ (playback().otg().fader.fader().getValueBox().getShownText(), "10");

    meters ({ -20, -20, -20, -20, -20, -20, -20, -20, -20, -20 });
    pumpFor (std::chrono::milliseconds (600)); // the bars' animations end
    testing_support::RepaintWatch watch (console());
    for (int i = 0; i < 5; ++i)
        meters ({ -3, -9, -12, -40, -2, -7, -33, -50, -1, -18 });
    EXPECT_FALSE (watch.areas().empty());
    juce::StringArray areas;
    for (const auto& area : watch.areas())
        areas.addIfNotAlreadyThere (area.toString());
    EXPECT_EQ (watch.outside (meterAreas (console())), 0u) << areas.joinIntoString ("; ");
}

TEST_F (SectionsTest, AStateChangedWithoutItsOwnNoticeShowsAtTheNextMessageOfAnyKind)
{
    buttonStateMap.set ("mono", true);
    buttonStateMap.set ("loopback2", ! buttonStateMap["loopback2"]);
    presetModel().presetData.faderLevel[2] = -10.0;
    ASSERT_FALSE (master().mono.isOn());
    meters ({ -20, -20, -20, -20, -20, -20, -20, -20, -20, -20 });
    EXPECT_TRUE (master().mono.isOn());
    EXPECT_EQ (playback().otg().loopback.isOn(), buttonStateMap["loopback2"]);
    EXPECT_EQ (playback().usb().fader.fader().getValueBox().getShownText(), "-10");
}

class SnapshotTest : public SectionsTest
{
protected:
    void SetUp() override
    {
        SectionsTest::SetUp();
        // Every switch shown lit or with a level, and a knob shown.
        mixerPreset ([] (deck::PresetImage& p) {
            p[loopbackByte] = 1;
            p[muteByte + 3] = 1;
            p[dspModeByte] = 1;
            putInt (p, reverbModelByte, 1);
            putFloat (p, fxParamByte (4, 2), 60.0f);
        });
        hw (QZAddress::onAir, { 1 });
        meters ({ -6, -6, -6, -6, -3, -12, -20, -40, -8, -16 });
        pumpFor (std::chrono::milliseconds (300));
        // The smallest window the console is used at (791 x 602), for a look.
        testing_support::savePng (testing_support::snapshot (console()), "mixer_sections", "console_en_791x602");
        uiScale = 0.7;
        app->models.setBounds (0, 0, 1107, 843);
        page->relayout();
        pumpFor (std::chrono::milliseconds (300));
    }

    void TearDown() override
    {
        translations().setLocale (runtime::Locale { "en", "US" });
        uiScale = scale;
        SectionsTest::TearDown();
    }

    void saveAll (const juce::String& language)
    {
        const std::pair<juce::Component*, const char*> sections[] = {
            { &playback(), "playback" }, { &reverb(), "reverb" }, { &master(), "master" }, { &statusBar(), "status" }, { &console(), "console" }
        };
        for (const auto& [section, name] : sections)
        {
            const auto image = testing_support::snapshot (*section);
            // Their texts: light grey, or the status bar's medium grey.
            EXPECT_TRUE (testing_support::hasColourNear (image, image.getBounds(), juce::Colour (0xFFF5F7FA), 20)
                         || testing_support::hasColourNear (image, image.getBounds(), juce::Colour (0xFF9DA1A6), 8))
                << name;
            EXPECT_TRUE (testing_support::savePng (image, "mixer_sections", juce::String (name) + "_" + language).existsAsFile());
        }
    }
};

TEST_F (SnapshotTest, EachSectionInEnglishAndChineseAtScale07)
{
    EXPECT_EQ (console().getWidth(), 1107);
    saveAll ("en");
    translations().setLocale (runtime::Locale { "zh", "CN" });
    saveAll ("zh");
    // The lit switches show the accent.
    const auto master07 = testing_support::snapshot (master());
    EXPECT_TRUE (testing_support::hasColourNear (master07, master().dspRec.getBounds(), juce::Colour (0xFFE2AA50)));
}
} // namespace
