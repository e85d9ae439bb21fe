// The sections' controls in the layout dump: each under its own ID, shown and clickable, and the
// reverb menu's entries while its list is open.
#include "sections_fixture.h"

#include "utils/component_layout.h"

#include <set>

namespace
{
using namespace sections_testing;

TEST_F (SectionsTest, EveryControlOfTheSectionsIsInTheLayoutUnderItsOwnId)
{
    const auto layout = collectLayout (console());
    std::multiset<juce::String> ids;
    for (const auto& target : layout)
        ids.insert (target.id);

    std::vector<juce::String> expected { "reverb.menu", "reverb.knob", "reverb.knob.value", "master.meter", "master.dsprec",
                                         "master.dspmon", "master.mute", "master.mono", "status.efx", "status.monitor",
                                         "status.onair" };
    for (const juce::String strip : { "usb", "otg" })
        for (const char* control : { "loopback", "mute", "fader", "fader.value", "meter" })
            expected.push_back (strip + "." + control);
    for (const auto& id : expected)
    {
        EXPECT_EQ (ids.count (id), 1u) << id;
        const auto target = findLayoutTarget (console(), id);
        ASSERT_TRUE (target.has_value()) << id;
        EXPECT_FALSE (target->bounds.isEmpty()) << id;
    }

    // Where the layout says MONO is, a click reaches it.
    const auto mono = findLayoutTarget (console(), "master.mono");
    ASSERT_TRUE (mono.has_value());
    const auto from = mark();
    window->click (console(), mono->bounds.getCentre().toFloat());
    EXPECT_EQ (writesSince (from).size(), 3u);

    tap (reverb().menu());
    ASSERT_TRUE (pumpUntil ([this] { return reverb().menu().getPopup() != nullptr; }));
    EXPECT_TRUE (findLayoutTarget (app->root(), "reverb.menu.item.0").has_value());
    EXPECT_TRUE (findLayoutTarget (app->root(), "reverb.menu.item.1").has_value());
    reverb().menu().closePopup();
}
} // namespace
