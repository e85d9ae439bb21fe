// What the main window tells the window manager about its frame: the content's limits and aspect
// as sizes of the whole frame, with the title bar as the base size.
#include "frame_size_hints.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using runner::PixelSize;

// The console's limits: 791 × 602 to 1107 × 843 at 1582 : 1204.
struct ConsoleLimits : juce::ComponentBoundsConstrainer
{
    explicit ConsoleLimits (double ratio = 1582.0 / 1204.0)
    {
        setMinimumSize (791, 602);
        setMaximumSize (1107, 843);
        setFixedAspectRatio (ratio);
    }
};

const juce::BorderSize<int> titleBar { 30, 4, 4, 4 }; // top, left, bottom, right
} // namespace

TEST (RatioAsFraction, GivesTheConvergentThatFits)
{
    struct Case
    {
        double ratio;
        int largestTerm;
        std::pair<int, int> fraction;
    };
    const Case cases[] {
        { 1582.0 / 1204.0, 32767, { 113, 86 } }, // 791 / 602 in lowest terms
        { 0.5, 32767, { 1, 2 } },
        { 3.0, 32767, { 3, 1 } },
        { 16.0 / 9.0, 32767, { 16, 9 } },
        { 1582.0 / 1204.0, 20, { 4, 3 } }, // 21 / 16 does not fit, 4 / 3 does
        { 1.0e9, 32767, { 32767, 1 } },    // beyond the bound: the bound
        { 1.0e-9, 32767, { 1, 32767 } },
        { 0.0, 32767, { 0, 0 } },
        { -1.5, 32767, { 0, 0 } },
        { std::numeric_limits<double>::infinity(), 32767, { 0, 0 } },
        { std::numeric_limits<double>::quiet_NaN(), 32767, { 0, 0 } },
        { 2.5, 0, { 1, 1 } }, // a bound below 1 counts as 1
    };
    for (const auto& c : cases)
        EXPECT_EQ (runner::ratioAsFraction (c.ratio, c.largestTerm), c.fraction) << c.ratio << " within " << c.largestTerm;
}

TEST (FrameSizeHints, GiveTheContentsLimitsAsFrameSizesWithTheTitleBarAsTheBase)
{
    const ConsoleLimits limits;
    // A frame at the aspect ratio: 1000 × 761 of content.
    const auto hints = runner::frameSizeHints ({ 10, 20, 1008, 795 }, titleBar, limits, true, 1.0);
    EXPECT_EQ (hints.frame, juce::Rectangle<int> (10, 20, 1008, 795));
    EXPECT_EQ (hints.minimum, (PixelSize { 799, 636 }));
    EXPECT_EQ (hints.maximum, (PixelSize { 1115, 877 }));
    EXPECT_EQ (hints.base, (PixelSize { 8, 34 }));
    // 1000 / 761 lies a hair above the ratio: the range reaches it and no further.
    EXPECT_EQ (hints.minimumAspect, (PixelSize { 113, 86 }));
    EXPECT_GE ((double) hints.maximumAspect.width / hints.maximumAspect.height, 1000.0 / 761.0 - 1.0e-6);
    EXPECT_LE ((double) hints.maximumAspect.width / hints.maximumAspect.height, 1000.0 / 761.0 + 1.0e-6);

    // At twice the pixels, every size doubles; the aspect stays.
    const auto doubled = runner::frameSizeHints ({ 0, 0, 2016, 1590 }, titleBar, limits, true, 2.0);
    EXPECT_EQ (doubled.minimum, (PixelSize { 1598, 1272 }));
    EXPECT_EQ (doubled.maximum, (PixelSize { 2230, 1754 }));
    EXPECT_EQ (doubled.base, (PixelSize { 16, 68 }));
    EXPECT_EQ (doubled.minimumAspect, (PixelSize { 113, 86 }));
}

TEST (FrameSizeHints, ReachFromTheStartSizesRatioToTheAspectSoThatTheWindowStays)
{
    // The start size 916 × 722 is taller than the ratio: the range runs from it up to the ratio.
    const auto start = runner::frameSizeHints ({ 0, 0, 924, 756 }, titleBar, ConsoleLimits(), true, 1.0);
    EXPECT_EQ (start.minimumAspect, (PixelSize { 458, 361 })); // 916 / 722
    EXPECT_EQ (start.maximumAspect, (PixelSize { 113, 86 }));

    // One wider than the ratio: from the ratio up to it.
    const auto wide = runner::frameSizeHints ({ 0, 0, 1008, 634 }, titleBar, ConsoleLimits(), true, 1.0);
    EXPECT_EQ (wide.minimumAspect, (PixelSize { 113, 86 }));
    EXPECT_EQ (wide.maximumAspect, (PixelSize { 5, 3 })); // 1000 / 600

    // No aspect ratio, or a frame with nothing inside its border: no range of the frame.
    const auto free = runner::frameSizeHints ({ 0, 0, 924, 756 }, titleBar, ConsoleLimits (0.0), true, 1.0);
    EXPECT_EQ (free.minimumAspect, (PixelSize {}));
    EXPECT_EQ (free.maximumAspect, (PixelSize {}));
    const auto empty = runner::frameSizeHints ({ 0, 0, 8, 34 }, titleBar, ConsoleLimits(), true, 1.0);
    EXPECT_EQ (empty.minimumAspect, (PixelSize { 113, 86 }));
    EXPECT_EQ (empty.maximumAspect, (PixelSize { 113, 86 }));
}

TEST (FrameSizeHints, HoldAWindowThatIsNotResizableAtItsSizeAndStayWithinX11sSizes)
{
    const auto fixed = runner::frameSizeHints ({ 5, 5, 924, 756 }, titleBar, ConsoleLimits(), false, 1.0);
    EXPECT_EQ (fixed.minimum, (PixelSize { 924, 756 }));
    EXPECT_EQ (fixed.maximum, (PixelSize { 924, 756 }));
    EXPECT_EQ (fixed.minimumAspect, (PixelSize {}));
    EXPECT_EQ (fixed.maximumAspect, (PixelSize {}));

    // No limits set (JUCE's maximum is about 2^30), a scale that is no number, a frame too large.
    const juce::ComponentBoundsConstrainer unlimited;
    const auto open = runner::frameSizeHints ({ 0, 0, 100, 100 }, titleBar, unlimited, true, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (open.maximum, (PixelSize { 32767, 32767 }));
    EXPECT_EQ (open.base, (PixelSize { 8, 34 })); // at scale 1
    const auto huge = runner::frameSizeHints ({ 0, 0, 100, 100 }, titleBar, unlimited, true, 1.0e300);
    EXPECT_EQ (huge.minimum, (PixelSize { 32767, 32767 }));
    const auto tooLarge = runner::frameSizeHints ({ 0, 0, 1 << 20, -4 }, titleBar, ConsoleLimits(), false, 1.0);
    EXPECT_EQ (tooLarge.minimum, (PixelSize { 32767, 1 }));
}
