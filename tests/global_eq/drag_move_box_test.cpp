// The EQ handle in a real window: dragged inside its parent with its limits, reporting each move
// and the end of a drag, following the owner's translation, and turning wheel events into steps.
#include "widgets/drag_move_box.h"

#include <gtest/gtest.h>

#include "ui_driver.h"

namespace
{
using testing_support::TestWindow;
using Translation = DragMoveBox::Translation;

struct Reported
{
    int index;
    Translation t;
};

class DragMoveBoxInWindow : public testing::Test
{
protected:
    DragMoveBoxInWindow()
    {
        parent.setSize (530, 236);
        parent.addAndMakeVisible (box);
        box.setBounds (0, 0, 28, 28);
        box.onDrag = [this] (int i, Translation t) { moves.push_back ({ i, t }); };
        box.onDragEnd = [this] (int i, Translation t) { ends.push_back ({ i, t }); };
        box.onScroll = [this] (int i, double step) { steps.push_back ({ i, { step, 0 } }); };
        windowHolder = std::make_unique<TestWindow> (parent);
    }

    juce::Point<float> centre() const { return box.getBoundsInParent().toFloat().getCentre(); }

    juce::Component parent;
    DragMoveBox box { 1, std::make_unique<juce::Component>() };
    std::unique_ptr<TestWindow> windowHolder;
    TestWindow& window() { return *windowHolder; }
    std::vector<Reported> moves, ends, steps;
};

TEST_F (DragMoveBoxInWindow, ReportsEachMoveAndTheEndWithinTheParent)
{
    window().press (parent, { 14, 14 });
    window().dragTo (parent, { 14, 14 }, { 114, 64 }, 10);
    ASSERT_EQ (moves.size(), 10u);
    EXPECT_EQ (moves.front().index, 1);
    EXPECT_NEAR (moves.front().t.x, 10, 1e-3);
    EXPECT_NEAR (moves.back().t.x, 100, 1e-3);
    EXPECT_NEAR (moves.back().t.y, 50, 1e-3);
    EXPECT_TRUE (ends.empty());
    window().release (parent, { 114, 64 });
    ASSERT_EQ (ends.size(), 1u);
    EXPECT_EQ (ends[0].index, 1);
    EXPECT_EQ (ends[0].t, moves.back().t);
    EXPECT_EQ (box.getTranslation(), moves.back().t);

    // the handle is where it is shown: a press at its new place takes it on
    window().press (parent, { 114, 64 });
    window().dragTo (parent, { 114, 64 }, { 900, -300 }, 4);
    window().release (parent, { 900, -300 });
    ASSERT_EQ (ends.size(), 2u);
    EXPECT_EQ (ends[1].t, Translation (502, 0)); // limited to the parent
    // back inside at once: the running translation is kept unlimited only within a move
    EXPECT_EQ (moves.size(), 14u);
}

TEST_F (DragMoveBoxInWindow, TheDragGoesOnFromTheOwnersTranslation)
{
    window().press (parent, { 14, 14 });
    window().dragTo (parent, { 14, 14 }, { 34, 14 }, 1);
    ASSERT_EQ (moves.size(), 1u);
    box.setTranslation ({ 200, 100 }); // the owner shows what its model made of the move
    window().dragTo (parent, { 34, 14 }, { 44, 19 }, 1);
    ASSERT_EQ (moves.size(), 2u);
    EXPECT_EQ (moves[1].t, Translation (210, 105));
    window().release (parent, { 44, 19 });
    ASSERT_EQ (ends.size(), 1u);
    EXPECT_EQ (ends[0].t, Translation (210, 105));
}

TEST_F (DragMoveBoxInWindow, ATapIsNoDragAndThePressMustHitTheHandle)
{
    window().click (parent, { 14, 14 });
    EXPECT_TRUE (moves.empty());
    EXPECT_TRUE (ends.empty());
    box.setTranslation ({ 300, 150 });
    window().press (parent, { 14, 14 }); // where the handle was
    window().dragTo (parent, { 14, 14 }, { 40, 40 }, 3);
    window().release (parent, { 40, 40 });
    EXPECT_TRUE (moves.empty());
    EXPECT_TRUE (ends.empty());
    EXPECT_EQ (box.getTranslation(), Translation (300, 150));
}

TEST_F (DragMoveBoxInWindow, WheelEventsBecomeSteps)
{
    for (double dy : { 100.0, 3.0, -100.0 })
        window().wheel (parent, centre(), dy);
    ASSERT_EQ (steps.size(), 3u);
    EXPECT_EQ (steps[0].index, 1);
    EXPECT_NEAR (steps[0].t.x, 0.25, 1e-9);
    EXPECT_NEAR (steps[1].t.x, 0.0075, 1e-9);
    EXPECT_NEAR (steps[2].t.x, -0.25, 1e-9);
    window().wheel (parent, { 300, 200 }, 100); // not over the handle
    EXPECT_EQ (steps.size(), 3u);
}
} // namespace
