// Which drag a control's report belongs to, as its owner reads it inside onChanged: one identity for
// all the reports of one drag (its moves and, for the knobs, its end), a new one for the next drag,
// and none for presses, double-clicks and wheel steps.
#include "control_fixture.h"
#include "ui_driver.h"

#include "widgets/effect_knob.h"
#include "widgets/eq_slider.h"
#include "widgets/lr_slider.h"
#include "widgets/qz_globalEQ_slider.h"
#include "widgets/send_knob.h"
#include "widgets/slider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace
{
using namespace control_testing;

// The drag of every report, read inside onChanged as an owner does.
struct DragsOfReports
{
    explicit DragsOfReports (ValueControl& c) : control (c)
    {
        control.onChanged = [this] (double) { drags.push_back (control.reportDrag()); };
    }

    // The drags since the last call; every report of them from one drag.
    DragId takeOneDrag()
    {
        EXPECT_FALSE (drags.empty());
        const auto first = drags.empty() ? DragId {} : drags.front();
        for (const auto& d : drags)
            EXPECT_EQ (d, first);
        drags.clear();
        return first;
    }

    ValueControl& control;
    std::vector<DragId> drags;
};

TEST (DragReports, KnobsNameTheirDragInEveryMoveAndTheEndAndNoneForTheWheel)
{
    Knob knob (5, 0, 10, 0, std::nullopt, 80, 80);
    SendKnob send (40);
    for (RotaryKnob* control : { static_cast<RotaryKnob*> (&knob), static_cast<RotaryKnob*> (&send) })
    {
        DragsOfReports reports (*control);
        const auto c = control == &knob ? knob.getLocalBounds().toFloat().withHeight (80).getCentre()
                                        : send.getLocalBounds().toFloat().getCentre();
        drag (*control, c, c + juce::Point<float> (0, -18), 3);
        EXPECT_EQ (reports.drags.size(), 4u); // three moves and the end
        const auto first = reports.takeOneDrag();
        EXPECT_TRUE (first);

        drag (*control, c, c + juce::Point<float> (0, 18), 3);
        const auto second = reports.takeOneDrag();
        EXPECT_TRUE (second);
        EXPECT_NE (second, first);

        testing_support::TestWindow desktop (*control);
        desktop.moveTo (*control, c);
        desktop.wheel (*control, c, 120);
        EXPECT_FALSE (reports.takeOneDrag());
        EXPECT_FALSE (control->reportDrag()) << "outside onChanged";
    }
}

// The faders and the balance slider: a press on the track jumps exactly, the moves after it are the
// drag, a double-click is none.
TEST (DragReports, SlidersNameTheirDragInItsMovesButNotInThePressOrTheDoubleClick)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<ValueControl>()> make;
        std::function<ImageSlider& (ValueControl&)> slider;
        double lo, hi;
    };
    const std::vector<Case> cases {
        { "StSlider", [] { return std::make_unique<StSlider> (0, -51, 10); },
          [] (ValueControl& c) -> ImageSlider& { return static_cast<StSlider&> (c).getSlider(); }, -51, 10 },
        { "LrSlider", [] { return std::make_unique<LrSlider> (0, -50, 50); },
          [] (ValueControl& c) -> ImageSlider& { return static_cast<LrSlider&> (c).getSlider(); }, -50, 50 },
        { "EqSlider", [] { return std::make_unique<EqSlider> (0, -12, 12, 0); },
          [] (ValueControl& c) -> ImageSlider& { return static_cast<EqFaderControl&> (c).getSlider(); }, -12, 12 },
        { "QzglobalEqSlider", [] { return std::make_unique<QzglobalEqSlider> (0, -50, 50, 0); },
          [] (ValueControl& c) -> ImageSlider& { return static_cast<EqFaderControl&> (c).getSlider(); }, -50, 50 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto control = c.make();
        auto& slider = c.slider (*control);
        DragsOfReports reports (*control);
        const auto at = [&] (double fraction) { return pointFor (slider, c.lo + fraction * (c.hi - c.lo), c.lo, c.hi); };

        drag (slider, at (0.2), at (0.8), 4);
        ASSERT_GE (reports.drags.size(), 4u);
        EXPECT_FALSE (reports.drags.front()) << "the press";
        reports.drags.erase (reports.drags.begin());
        const auto first = reports.takeOneDrag();
        EXPECT_TRUE (first);

        drag (slider, at (0.7), at (0.3), 4);
        reports.drags.erase (reports.drags.begin());
        const auto second = reports.takeOneDrag();
        EXPECT_TRUE (second);
        EXPECT_NE (second, first);

        click (slider, at (0.1));
        EXPECT_FALSE (reports.takeOneDrag()) << "a tap on the track";
        slider.mouseDoubleClick (mouseEvent (slider, at (0.5), at (0.5), 2));
        EXPECT_FALSE (reports.takeOneDrag()) << "the double-click";
    }
}
} // namespace
