// What repaints in the real console: a meter stream repaints the strips' meters and nothing else,
// and its frames only the bars and LEDs, with nothing under them painting; a fader move, a knob
// step, a tap or a 48V notice repaint only the controls they change.
#include "input_strips_fixture.h"

#include "repaint_watch.h"
#include "widgets/level_meter.h"
#include "widgets/meter_frames.h"

#include <set>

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

// Every level meter inside `root`.
void findMeters (juce::Component& root, std::vector<LevelMeter*>& meters)
{
    if (auto* meter = dynamic_cast<LevelMeter*> (&root))
        meters.push_back (meter);
    for (auto* child : root.getChildren())
        findMeters (*child, meters);
}

TEST_F (Repaints, MeterFramesRepaintOnlyBarsAndLedsAndNothingUnderThemPaints)
{
    std::vector<LevelMeter*> meters;
    findMeters (console(), meters);
    ASSERT_EQ (meters.size(), 5u);
    // The bars and LEDs of every meter, in the console's coordinates (with their antialiased edges).
    std::vector<juce::Rectangle<int>> barsAndLeds;
    for (auto* meter : meters)
        for (const bool right : { false, true })
            for (const auto& area : { meter->barArea (right), meter->ledArea (right) })
                barsAndLeds.push_back (console().getLocalArea (meter, area.getSmallestIntegerContainer().expanded (1)));

    // What lies under the bars: each meter and everything it sits in, up to the console.
    std::set<juce::Component*> under;
    for (auto* meter : meters)
        for (juce::Component* c = meter; c != nullptr && c != console().getParentComponent(); c = c->getParentComponent())
            under.insert (c);
    std::vector<std::unique_ptr<RepaintWatch>> watches;
    for (auto* c : under)
        watches.push_back (std::make_unique<RepaintWatch> (*c));
    // The window system may expose the whole window at any time (a new window is mapped, another
    // goes away): the insert-effect panel, under no meter, then paints too.
    RepaintWatch elsewhere (console().insertEffect);
    // The paint that attaching each watch asks for, and the first exposures of the new window:
    // until nothing paints for 300 ms.
    pumpUntil ([&] { return elsewhere.paints() > 0 && std::all_of (watches.begin(), watches.end(), [] (auto& w) { return w->paints() > 0; }); }, 3s);
    for (int paints = -1, tries = 0; paints != watches.front()->paints() && tries < 10; ++tries)
    {
        paints = watches.front()->paints();
        pumpFor (300ms);
    }
    for (auto& w : watches)
        w->clear();
    std::vector<int> ownPaints;
    for (auto& w : watches)
        ownPaints.push_back (w->ownPaints());
    const auto exposures = elsewhere.paints();

    auto& frames = MeterFrames::shared();
    const auto drawn = frames.framesDrawn();
    for (int i = 0; i < 12; ++i)
    {
        // levels that change at every notice, across the colour boundary at -15 dB and through a clip
        const auto l = i % 4 == 3 ? 0.0f : -4.0f - (float) (i % 4) * 14.0f;
        metersAndWait ({ l, l - 3, l - 6, l - 9, l, l - 12, l - 2, l, l - 20, l - 1 });
        pumpFor (33ms);
    }
    EXPECT_GT (frames.framesDrawn() - drawn, 12) << "frames between the notices";

    const auto& inConsole = *watches[(size_t) std::distance (under.begin(), under.find (&console()))];
    EXPECT_FALSE (inConsole.areas().empty());
    EXPECT_EQ (inConsole.outside (barsAndLeds), 0u) << areasText (inConsole);
    EXPECT_TRUE (elsewhere.areas().empty());
    const auto exposed = elsewhere.paints() - exposures;
    size_t i = 0;
    for (auto* c : under)
    {
        EXPECT_LE (watches[i]->ownPaints() - ownPaints[i], exposed) << c->getName() << " " << c->getComponentID() << " painted under a bar";
        ++i;
    }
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
