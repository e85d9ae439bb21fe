// The level meters as components: steps at the page's updates with an injected clock, the clip
// hold through the tree's SelectedValueProvider, the mute switch.
#include "memory_prefs.h"

#include "resource/buttonState.h"
#include "runtime/model_provider.h"
#include "style/ui_scale.h"
#include "widgets/lr_gradient_progress_bar.h"
#include "widgets/qz_gradient_progress_bar.h"
#include "widgets/selected_value_provider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using testing_support::MemoryPrefs;

// Time moves only when a test writes to now, so holds and animations can be checked at an exact
// millisecond. The function from clock() keeps a pointer to this object, so the FakeClock has to
// outlive the meter that uses it and must not be moved.
struct FakeClock
{
    std::int64_t now = 1'700'000'000'000;
    LevelMeter::Clock clock()
    {
        return [this] { return now; };
    }
};

// A meter under a supplier that offers a SelectedValueProvider over an in-memory store.
struct InTree
{
    // The choice goes into the store before the supplier is registered, so the
    // SelectedValueProvider finds it there whenever it is built. With nullopt the key stays unset,
    // which is how the tests reach the default hold.
    explicit InTree (std::optional<std::int64_t> storedChoice = std::nullopt)
    {
        if (storedChoice)
            prefs.setInt ("clip_time", *storedChoice);
        provider.provide<SelectedValueProvider> ([this] { return std::make_unique<SelectedValueProvider> (prefs); });
        provider.setSize (400, 700);
    }
    SelectedValueProvider& choice() { return *provider.find<SelectedValueProvider>(); }

    MemoryPrefs prefs;
    runtime::ModelProvider provider;
};

TEST (LevelMeter, NewMeterStartsEmptyAndShowsItsValuesFromTheNextStep)
{
    FakeClock t;
    QZGradientProgress meter (0.25, 0.5, 304, "mute1", t.clock());
    // Values run opposite to the light: 1.0 is an empty bar, 0.0 a full one.
    EXPECT_EQ (meter.leftBar().shown, 1.0);
    EXPECT_EQ (meter.rightBar().shown, 1.0);
    EXPECT_EQ (meter.litHeight (meter.leftBar()), 0.0);
    EXPECT_EQ (meter.lastStepTime(), t.now);

    t.now += 33;
    meter.setValues (0.25, 0.5); // unchanged values, but the bars do not show them yet
    EXPECT_EQ (meter.leftBar().shown, 0.25);
    EXPECT_EQ (meter.rightBar().shown, 0.5);
    EXPECT_EQ (meter.leftBar().durationMs, meter::snapDurationMs);
    // At 0.25 three quarters of the 288 units are lit, which is 216. litHeight gives this end
    // height at once, while shownLitHeight depends on the clock: 0 now, 108 after 50 ms, 216 after
    // 100 ms.
    EXPECT_DOUBLE_EQ (meter.litHeight (meter.leftBar()), 0.75 * 288);

    // the height animates linearly from empty over the snap's 100 ms
    EXPECT_DOUBLE_EQ (meter.shownLitHeight (meter.leftBar()), 0.0);
    t.now += 50;
    EXPECT_DOUBLE_EQ (meter.shownLitHeight (meter.leftBar()), 0.75 * 288 / 2);
    t.now += 50;
    EXPECT_DOUBLE_EQ (meter.shownLitHeight (meter.leftBar()), 0.75 * 288);

    // the same values that the bars already show run no step
    const auto last = meter.lastStepTime();
    t.now += 100;
    meter.setValues (0.25, 0.5);
    EXPECT_EQ (meter.lastStepTime(), last);
}

TEST (LevelMeter, FallsAtEachUpdateAndSnapsToTheTarget)
{
    FakeClock t;
    QZGradientProgress meter (0.2, 0.2, 304, "mute1", t.clock());
    // One step first brings both bars from empty to 0.2, so the falls below start from a known
    // value.
    t.now += 100;
    meter.setValues (0.2, 0.2);
    ASSERT_EQ (meter.leftBar().shown, 0.2);

    // Each fall covers a quarter of the distance to 1.0, not to the target: 0.2 + 0.8 / 4 = 0.4,
    // 0.4 + 0.6 / 4 = 0.55, 0.55 + 0.45 / 4 = 0.6625. The right bar passes its target 0.2 that
    // way, so its next update snaps it back.
    const double left[] = { 0.4, 0.55, 0.6625 };
    const double right[] = { 0.4, 0.2, 0.4 }; // a steady value falls a step, then snaps back
    for (int i = 0; i < 3; ++i)
    {
        t.now += 100;
        meter.setValues (0.8, 0.2);
        EXPECT_DOUBLE_EQ (meter.leftBar().shown, left[i]) << i;
        EXPECT_EQ (meter.leftBar().durationMs, meter::fallDurationMs);
        EXPECT_DOUBLE_EQ (meter.rightBar().shown, right[i]) << i;
    }
    // a rise takes one step
    t.now += 100;
    meter.setValues (0.1, 0.2);
    EXPECT_DOUBLE_EQ (meter.leftBar().shown, 0.1);
    EXPECT_EQ (meter.leftBar().durationMs, meter::snapDurationMs);
}

TEST (LevelMeter, ValuesThatAreNotFiniteShowSilence)
{
    FakeClock t;
    LRGradientProgress meter (std::nan (""), INFINITY, 547, "mute", t.clock());
    // NaN and infinity both become the empty value 1.0, whereas the finite -0.2 below is clamped
    // to 0.0.
    EXPECT_EQ (meter.leftBar().target, 1.0);
    EXPECT_EQ (meter.rightBar().target, 1.0);
    t.now += 100;
    meter.setValues (-0.2, std::nan (""));
    EXPECT_EQ (meter.leftBar().target, 0.0); // beyond full scale is a clip
    EXPECT_TRUE (meter.leftBar().ledLit);
    EXPECT_EQ (meter.rightBar().target, 1.0);
    EXPECT_TRUE (std::isfinite (meter.shownLitHeight (meter.rightBar())));
}

TEST (LevelMeter, ClipHoldFollowsTheChoiceAndEndsAtTheNextUpdate)
{
    const struct
    {
        // An unset key and the choice 5 both give the same 1000 ms as choice 1.
        std::optional<std::int64_t> stored;
        int holdMs;
    } cases[] = { { std::nullopt, 1000 }, { 1, 1000 }, { 2, 3500 }, { 3, 10000 }, { 5, 1000 } };
    for (const auto& c : cases)
    {
        FakeClock t;
        InTree tree (c.stored);
        QZGradientProgress meter (0.5, 0.5, 304, "mute1", t.clock());
        tree.provider.addAndMakeVisible (meter);
        meter.setValues (0.0, 0.5); // a clip on the left
        EXPECT_TRUE (meter.leftBar().ledLit);
        EXPECT_FALSE (meter.rightBar().ledLit);

        // The hold counts from the clip, and 0.4 is no clip, so this update does not restart it.
        // For 3500 ms the three moments checked are 3490, 3495 and 3505 ms after the clip.
        t.now += c.holdMs - 10;
        meter.setValues (0.4, 0.5);
        EXPECT_TRUE (meter.leftBar().ledLit) << "held for " << c.holdMs;
        t.now += 5;
        EXPECT_TRUE (meter.leftBar().ledLit) << "without an update the LED stays as it is";
        t.now += 10;
        meter.setValues (0.4, 0.5);
        EXPECT_FALSE (meter.leftBar().ledLit) << "out at the first update after " << c.holdMs;
        tree.provider.removeChildComponent (&meter);
    }
}

TEST (LevelMeter, ANewClipRestartsTheHold)
{
    FakeClock t;
    InTree tree (2);
    QZGradientProgress meter (0.5, 0.5, 304, "mute3", t.clock());
    tree.provider.addAndMakeVisible (meter);
    meter.setValues (0.0, 0.0);
    t.now += 3000;
    // The second left clip starts a new 3500 ms hold although the value is the same. At 6000 ms
    // the left LED is 3000 ms into that hold, while the right one's only hold ended at 3500.
    meter.setValues (0.0, 0.5); // the left clips again
    t.now += 3000;
    meter.setValues (0.5, 0.5);
    EXPECT_TRUE (meter.leftBar().ledLit);
    EXPECT_FALSE (meter.rightBar().ledLit);
    tree.provider.removeChildComponent (&meter);
}

TEST (LevelMeter, ANewChoiceRebuildsTheMetersAndIsStored)
{
    FakeClock t;
    InTree tree;
    QZGradientProgress channel (0.5, 0.5, 304, "mute1", t.clock());
    LRGradientProgress master (0.5, 0.5, 547, "mute", t.clock());
    tree.provider.addAndMakeVisible (channel);
    tree.provider.addAndMakeVisible (master);
    EXPECT_EQ (channel.holdChoice(), 1);

    tree.choice().setSelectedValue (3);
    EXPECT_EQ (tree.prefs.getInt ("clip_time"), 3);
    EXPECT_EQ (tree.choice().selectedValue(), 3);
    EXPECT_EQ (channel.holdChoice(), 3);
    EXPECT_EQ (master.holdChoice(), 3);

    master.setValues (0.0, 0.0);
    // 9000 ms is within the 10 s of choice 3 but far beyond the default 1 s.
    t.now += 9000;
    master.setValues (0.5, 0.5);
    EXPECT_TRUE (master.leftBar().ledLit);
    tree.provider.removeChildComponent (&channel);
    tree.provider.removeChildComponent (&master);
    EXPECT_EQ (channel.holdChoice(), 1) << "out of the tree the meter holds for 1 s";
}

TEST (LevelMeter, MuteFollowsItsSwitch)
{
    QZGradientProgress strip (0.5, 0.5, 304, "mute2");
    LRGradientProgress master (0.5, 0.5, 547, "mute");
    QZGradientProgress unknown (0.5, 0.5, 304, "no such key");
    // isMuted() looks its key up in the shared buttonStateMap, so no setValues call is needed, and
    // an unknown key reads as unmuted. The map outlives the test, hence both keys are cleared at
    // the end.
    buttonStateMap.set ("mute2", true);
    EXPECT_TRUE (strip.isMuted());
    EXPECT_FALSE (master.isMuted());
    buttonStateMap.set ("mute", true);
    EXPECT_TRUE (master.isMuted());
    EXPECT_FALSE (unknown.isMuted());
    buttonStateMap.set ("mute2", false);
    buttonStateMap.set ("mute", false);
}

TEST (LevelMeter, GeometryFollowsTheScale)
{
    const auto previous = uiScale;
    // uiScale is global. The checks are EXPECTs, which do not leave the test when they fail, so
    // the old scale is still put back.
    uiScale = 0.7;
    QZGradientProgress strip (0.5, 0.5, 304 * 0.7, "mute1");
    EXPECT_EQ (strip.getPreferredBounds().getWidth(), 68); // 96 × 0.7, rounded up
    EXPECT_NEAR (strip.barArea (true).getX(), (6 + 13 + 3) * 0.7, 1e-4);
    EXPECT_NEAR (strip.barArea (false).getBottom(), (304 - 3) * 0.7, 1e-4);
    LRGradientProgress master (0.5, 0.5, 547 * 0.7, "mute");
    // The row is taller than the height passed in: 603 units against 547, or 422.1 at scale 0.7.
    // The bar ends 52.5 units above the row's bottom, at 385.35.
    EXPECT_NEAR (master.rowHeight(), 603 * 0.7, 1e-3);
    EXPECT_NEAR (master.barArea (false).getBottom(), (603 - 52.5) * 0.7, 1e-3);
    EXPECT_NEAR (master.ledArea (true).getX(), (135 + 5) * 0.7, 1e-4);
    uiScale = previous;
}
}
