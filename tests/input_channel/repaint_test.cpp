// What repaints in the real console: a meter stream repaints the strips' meters and nothing else;
// a fader move, a knob step, a tap or a 48V notice repaint only the controls they change.
#include "input_strips_fixture.h"

#include "repaint_watch.h"

namespace input_channel_test
{
namespace
{
using testing_support::RepaintWatch;

std::string areasText (const RepaintWatch& watch)
{
    juce::StringArray text;
    for (const auto& a : watch.areas())
        text.addIfNotAlreadyThere (a.toString());
    return text.joinIntoString ("; ").toStdString();
}

class Repaints : public InputStrips
{
protected:
    // A component's box in the console's coordinates.
    juce::Rectangle<int> inConsole (juce::Component& c) { return console().getLocalArea (&c, c.getLocalBounds()); }
};

TEST_F (Repaints, AMeterStreamRepaintsTheMetersAndNothingElse)
{
    RepaintWatch watch (console());
    for (int i = 0; i < 30; ++i)
    {
        const auto l = -3.0f - (float) (i % 10) * 5.0f;
        metersAndWait ({ l, l - 2, l - 4, l - 6, l, l, l, l, l, l });
    }
    const auto micMeter = inConsole (mic().meter()), lineMeter = inConsole (line().meter());
    // The other sections' meters (playback, master) follow the same stream.
    std::vector<juce::Rectangle<int>> others;
    for (const auto* id : { "usb.meter", "otg.meter", "master.meter" })
        others.push_back (inConsole (control (id)));
    auto with = [&others] (std::vector<juce::Rectangle<int>> boxes) {
        boxes.insert (boxes.end(), others.begin(), others.end());
        return boxes;
    };
    EXPECT_EQ (watch.outside (with ({ micMeter, lineMeter })), 0u) << areasText (watch);
    EXPECT_GT (watch.outside (with ({ lineMeter })), 0u); // MIC 1's meter did repaint
    EXPECT_GT (watch.outside (with ({ micMeter })), 0u);
}

TEST_F (Repaints, AChangeRepaintsOnlyTheControlsItChanges)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
        std::vector<const char*> changed;
        bool insertPanel = false; // the insert-effect panel follows too
    } cases[] = {
        { "fader drag",
          [this] {
              auto& f = mic().fader().slider();
              const juce::Point<float> from (f.getWidth() - 20.0f, 200.0f * 0.5f), to (from.x, 100.0f * 0.5f);
              window->press (f, from);
              window->dragTo (f, from, to, 4);
              window->release (f, to);
          },
          { "mic1.fader" } },
        { "send knob wheel",
          [this] {
              auto& k = line().sendKnob();
              window->wheel (k, { k.getWidth() / 2.0f, k.getHeight() * 0.12f }, 100);
          },
          { "line2.send" } },
        // the compressor switched on: the insert-effect panel, which shows it, takes its cover away
        { "COMP tap", [this] { click ("mic1.comp"); }, { "mic1.comp" }, true },
        { "MUTE tap", [this] { click ("line2.mute"); }, { "line2.mute", "line2.meter" } },
        { "48V notice", [this] { noticeAndWait (0x20011, deck::Bytes { 0x01 }); }, { "mic1.48v" } },
        { "a meter notice", [this] { metersAndWait ({ -20, -20, -20, -20, -20, -20, -20, -20, -20, -20 }); }, { "mic1.meter", "line2.meter", "usb.meter", "otg.meter", "master.meter" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<juce::Rectangle<int>> allowed;
        for (const auto* id : c.changed)
            allowed.push_back (inConsole (control (id)));
        if (c.insertPanel)
            allowed.push_back (inConsole (console().insertEffect));
        window->moveTo (console(), { 1, 1 }); // the pointer leaves the last case's control
        settle();
        RepaintWatch watch (console());
        c.act();
        settle();
        EXPECT_EQ (watch.outside (allowed), 0u) << areasText (watch);
        EXPECT_FALSE (watch.areas().empty());
    }
}
} // namespace
} // namespace input_channel_test
