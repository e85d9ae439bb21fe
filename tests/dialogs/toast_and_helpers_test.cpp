// The toast's timing and animation, the progress bar's clamping, MeasureSize's reports.
#include "message_loop.h"
#include "ui_driver.h"

#include "navigator_fixture.h"
#include "widgets/measure_size.h"
#include "widgets/progress_widget.h"
#include "widgets/toasat.h"

#include "style/ui_scale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace
{
using dialog_testing::Navigator;
using namespace std::chrono_literals;
using testing_support::hasColourNear;
using testing_support::pumpFor;
using testing_support::pumpUntil;

TEST (Toast, ANewToastReplacesTheShownOneAndEachLivesTwoSeconds)
{
    Navigator nav (1000, 760);
    const auto start = std::chrono::steady_clock::now();
    Toast::showToast ("first");
    ASSERT_NE (Toast::current(), nullptr);
    EXPECT_EQ (Toast::current()->getMessage(), "first");
    // A toast is counted as an entry of the host, where the dialogs are counted as routes.
    EXPECT_EQ (nav.host.entryCount(), 1u);

    pumpFor (500ms);
    // Taken just before the second toast is shown, so the time measured from here covers its
    // entire life.
    const auto second = std::chrono::steady_clock::now();
    Toast::showToast ("second");
    // Checked without running the loop: showToast itself removes the old toast, so two are not
    // stacked even for a moment.
    EXPECT_EQ (nav.host.entryCount(), 1u) << "the first went at once";
    EXPECT_EQ (Toast::current()->getMessage(), "second");

    ASSERT_TRUE (pumpUntil ([&] { return nav.host.entryCount() == 0; }, 4000ms));
    const auto lived = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - second);
    // The second toast must get a full lifetime of its own. Had it inherited the first one's
    // remaining time, it would be gone after about 1500 ms. The 20 ms below allow for timer
    // rounding, the 500 ms above for a slow machine.
    EXPECT_GE (lived.count(), Toast::lifetimeMs - 20);
    EXPECT_LT (lived.count(), Toast::lifetimeMs + 500);
    // Half a second of the first toast plus two seconds of the second, less 50 ms of tolerance.
    EXPECT_GE (std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start).count(), 2450);
    EXPECT_EQ (Toast::current(), nullptr);
}

TEST (Toast, NothingWithoutANavigator)
{
    // Depends on the Navigator of the previous test having detached its host on destruction.
    // Without a host no toast is created, so current() stays null.
    Toast::showToast ("nobody sees this");
    EXPECT_EQ (Toast::current(), nullptr);
}

TEST (Toast, FadesInRisingThenOutSinking)
{
    const struct
    {
        // Time since the toast appeared, then the expected opacity and vertical alignment, where 1
        // is the bottom edge. The peak is at 1000 ms; times before 0 or past 2000 give the hidden
        // frame.
        double ms;
        float opacity, alignment;
    } frames[] = {
        { 0, 0.0f, 1.0f }, { 1000, 1.0f, 0.8f }, { 2000, 0.0f, 1.0f }, { 5000, 0.0f, 1.0f }, { -5, 0.0f, 1.0f },
        { 500, (float) std::sqrt (0.75), 1.0f - 0.2f * (float) std::sqrt (0.75) },
        { 1500, (float) std::sqrt (0.75), 1.0f - 0.2f * (float) std::sqrt (0.75) },
    };
    // The curve is circular, not linear: halfway in, opacity is sqrt (1 - 0.5 * 0.5), about 0.866,
    // and alignment is 1 - 0.2 * 0.866, about 0.827. The way out mirrors it, so 1500 ms gives the
    // same values as 500 ms.
    for (const auto& f : frames)
    {
        const auto frame = ToastWidget::frameAt (f.ms);
        EXPECT_NEAR (frame.opacity, f.opacity, 1e-5) << f.ms;
        EXPECT_NEAR (frame.alignmentY, f.alignment, 1e-5) << f.ms;
    }
}

TEST (Toast, PillIsAsWideAsItsContentUpToItsLimit)
{
    const juce::Rectangle<float> window (0, 0, 1000, 760);
    // The widest pill is 0.85 * 1000 + 16 = 866, and 64 of that is not available to the text,
    // which leaves 802.
    EXPECT_FLOAT_EQ (ToastWidget::textRoom (1000), 0.85f * 1000 + 16 - 64);
    const auto small = ToastWidget::pillArea ("OK", window, 1000, 1.0f);
    EXPECT_LT (small.getWidth(), 100);
    EXPECT_EQ (small.getHeight(), 44);
    EXPECT_EQ (small.getBottom(), 760) << "alignment 1 is the bottom edge";
    EXPECT_FLOAT_EQ (small.getCentreX(), 500);
    const auto wide = ToastWidget::pillArea (juce::String::repeatedString ("too long ", 200), window, 1000, 0.8f);
    EXPECT_FLOAT_EQ (wide.getWidth(), 0.85f * 1000 + 16);
    // Alignment runs from -1 at the top to 1 at the bottom, so 0.8 is (1 + 0.8) / 2 = 0.9 of the
    // free height: 716 * 0.9 = 644.4.
    EXPECT_FLOAT_EQ (wide.getY(), (760 - 44) * 0.9f);

    Navigator nav (1000, 760);
    Toast::showToast ("The firmware file is not compatible with your device. ");
    // Waits until just after the peak, when the toast is nearly opaque and the colours below can
    // match closely. The null check comes first because elapsedMs needs a toast.
    ASSERT_TRUE (pumpUntil ([] { return Toast::current() != nullptr && Toast::current()->elapsedMs() > 1000; }, 2000ms));
    const auto image = testing_support::snapshot (nav.host);
    testing_support::savePng (image, "dialogs", "toast");
    EXPECT_TRUE (hasColourNear (image, { 0, 600, 1000, 160 }, ToastWidget::pillColour(), 6));
    EXPECT_TRUE (hasColourNear (image, { 0, 600, 1000, 160 }, juce::Colours::white, 40));
}

TEST (ProgressWidget, ProgressIsDrawnClamped)
{
    // uiScale is shared by the whole program, so the old value is put back at the end. The checks
    // in between are all EXPECT, which do not leave the test early and skip that step.
    const auto previous = uiScale;
    uiScale = 1.0;
    const struct
    {
        // Progress is limited to 0..1 and multiplied by 425, so 0.25 gives 106.25 and 1.5 gives
        // 425. Infinity gives 0, not a full bar: values that are not finite count as no progress.
        double progress, length;
    } cases[] = { { 0, 0 }, { 0.25, 106.25 }, { 1, 425 }, { 1.5, 425 }, { -0.3, 0 }, { std::nan (""), 0 }, { INFINITY, 0 } };
    ProgressWidget bar (425);
    for (const auto& c : cases)
    {
        bar.setProgress (c.progress);
        EXPECT_FLOAT_EQ (bar.barArea().getWidth(), (float) c.length) << c.progress;
    }
    // The bar reads the scale when asked for its area, so the existing widget now measures 425 *
    // 0.7 = 297.5.
    uiScale = 0.7;
    bar.setProgress (1);
    bar.setBounds (bar.boundsForBarAt ({ 20, 30 }));
    EXPECT_FLOAT_EQ (bar.barArea().getWidth(), 425 * 0.7f);
    // boundsForBarAt places the bar, not the component's corner, at the given point. Component
    // bounds are whole pixels, hence the tolerance of one.
    EXPECT_NEAR (bar.getX() + bar.barArea().getX(), 20, 1.0);
    juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
    {
        // The inner scope ends the Graphics before the image is saved and searched, so that all
        // drawing has reached it.
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xFF1B1C1D));
        bar.paintEntireComponent (g, false);
    }
    testing_support::savePng (image, "dialogs", "progress_1");
    EXPECT_TRUE (hasColourNear (image, bar.barArea().toNearestInt(), juce::Colour (0xFFF5F7FA), 6));
    bar.setProgress (0);
    // Left transparent, so any light pixel found afterwards can only have come from the bar
    // itself.
    juce::Image empty (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
    {
        juce::Graphics g (empty);
        bar.paintEntireComponent (g, false);
    }
    EXPECT_FALSE (hasColourNear (empty, empty.getBounds(), juce::Colour (0xFFF5F7FA), 60));
    uiScale = previous;
}

TEST (MeasureSize, ReportsEachChangeOnceAfterTheLayout)
{
    juce::Component content;
    std::vector<juce::Point<int>> reports;
    // The wrapper refers to the content and its callback to the vector, so both are declared
    // before it and outlive it.
    MeasureSize measured (content, [&reports] (int w, int h) { reports.push_back ({ w, h }); });

    measured.setSize (0, 0);
    pumpFor (30ms);
    EXPECT_TRUE (reports.empty()) << "a zero size is not reported";

    measured.setSize (1000, 800);
    EXPECT_TRUE (reports.empty()) << "reported after the event, not in the layout";
    // Only the report is deferred; the content takes its new size within the call.
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1000, 800));
    ASSERT_TRUE (pumpUntil ([&] { return reports.size() == 1; }));
    EXPECT_EQ (reports[0], juce::Point<int> (1000, 800));

    measured.setBounds (50, 50, 1000, 800); // a move lays out the same size again
    // JUCE calls resized() only when the size changes, so it is called by hand to force another
    // layout at the same size. That must not produce a second report.
    measured.resized();
    pumpFor (30ms);
    EXPECT_EQ (reports.size(), 1u);

    measured.setSize (1200, 800);
    ASSERT_TRUE (pumpUntil ([&] { return reports.size() == 2; }));
    // The wait above ends at the second report; running on a little longer would reveal a
    // duplicate.
    pumpFor (30ms);
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_EQ (reports[1], juce::Point<int> (1200, 800));
}

TEST (MeasureSize, NoReportReachesAWrapperThatIsGone)
{
    juce::Component content;
    int reports = 0;
    {
        // The size changes, but the wrapper is destroyed before the loop can deliver the report.
        // The counter lives outside the scope, so a late report would be counted.
        MeasureSize measured (content, [&reports] (int, int) { ++reports; });
        measured.setSize (300, 200);
    }
    pumpFor (30ms);
    EXPECT_EQ (reports, 0);
}
}
