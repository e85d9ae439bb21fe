// The gesture rules of each value control as tables: inputs -> reported and shown values.
#include "widgets/eq_fader_model.h"
#include "widgets/knob_model.h"
#include "widgets/level_fader_model.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Report = std::optional<double>;

TEST (KnobModel, WheelStepsAreClampedAndAlwaysReportedWhileHovered)
{
    // An empty report means that the owner hears nothing, which differs from a report of an
    // unchanged value.
    struct Case { double dy; bool hovered; Report reported; double shown; };
    for (const auto& c : { Case { 120, true, -9.0, -9 }, Case { 49, true, -10.0, -10 }, Case { -49.9, true, -10.0, -10 },
                           Case { -120, true, -11.0, -11 }, Case { 5000, true, 0.0, 0 }, Case { -9000, true, -40.0, -40 },
                           Case { 120, false, {}, -10 } })
    {
        // A fresh knob for each row, so each step counts from -10: 120 px is one step up, 49 px is
        // none but is still reported, and 5000 px overshoots and is held at 0.
        KnobModel knob (-10, -40, 0, -20);
        EXPECT_EQ (knob.wheel (c.dy, c.hovered), c.reported) << c.dy;
        EXPECT_EQ (knob.value(), c.shown) << c.dy;
    }
}

TEST (KnobModel, DragMovesOnePercentOfTheRangePerPixelAndRoundsEachUpdate)
{
    KnobModel slow (5, 0, 10, 0);
    // The rounded value is the base of the next update, so the 0.3 is dropped each time and ten
    // updates do not add up to 3.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (slow.dragUpdate (-3), 5.0); // 0.3 per update never moves it
    KnobModel fast (5, 0, 10, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ (fast.dragUpdate (-6), 5.0 + i);
    // The knob stands at 8; 500 px down would subtract 50.
    EXPECT_EQ (fast.dragUpdate (500), 0.0); // clamped at min
    EXPECT_EQ (fast.dragEnd(), 0.0);

    KnobModel send (30, 0, 100, 100); // the send knob: one unit per pixel
    EXPECT_EQ (send.dragUpdate (-12), 42.0);
    EXPECT_EQ (send.dragUpdate (2.5), 40.0); // 39.5 rounds away from zero
    EXPECT_EQ (send.dragUpdate (-1000), 100.0);
}

TEST (KnobModel, TypingStartsWithTheTruncatedValueAndCommitsAgainstTheOwnersValue)
{
    KnobModel knob (37.8, 0, 100, 50);
    EXPECT_EQ (knob.shownText(), "38");
    EXPECT_EQ (knob.typingText(), "37");
    // Starting to type reports the owner's exact 37.8, although the box shows 38 and typing begins
    // with 37.
    EXPECT_EQ (knob.focusGained(), 37.8);

    struct Case { const char* text; Report reported; double shown; };
    // Typed numbers are clamped to the range, and text that is no number changes nothing. Entering
    // 37 is reported because it differs from the owner's 37.8, even though it is the text that
    // typing starts with.
    for (const auto& c : { Case { "150", 100.0, 100 }, Case { "-5", 0.0, 0 }, Case { "", {}, 37.8 }, Case { "-", {}, 37.8 },
                           Case { "12", 12.0, 12 }, Case { "37", 37.0, 37 } })
    {
        KnobModel k (37.8, 0, 100, 50);
        EXPECT_EQ (k.commit (c.text), c.reported) << c.text;
        EXPECT_EQ (k.value(), c.shown) << c.text;
    }
    KnobModel same (40, 0, 100, 50);
    (void) same.dragUpdate (-5); // shown 45, the owner still says 40
    EXPECT_EQ (same.commit ("40"), Report {});
    // 45 was already shown after the drag, but the owner still holds 40, so it counts as a change.
    EXPECT_EQ (same.commit ("45"), 45.0);
}

TEST (KnobModel, AltRestoresTheDefaultOnKeyDownAndAgainOnKeyUp)
{
    KnobModel knob (10, -40, 0, -20);
    EXPECT_EQ (knob.altChanged (true), -20.0);
    EXPECT_EQ (knob.typingText(), "-20");
    // Only a change of the key's state acts, so a held key that repeats does not report the
    // default again.
    EXPECT_EQ (knob.altChanged (true), Report {}); // key repeat
    EXPECT_EQ (knob.altChanged (false), -20.0);
    EXPECT_EQ (knob.altChanged (false), Report {});
    EXPECT_EQ (knob.commit (knob.typingText()), -20.0); // the owner still has 10
}

TEST (KnobModel, OwnerValuesAreShownAsGivenButNeverNonFinite)
{
    KnobModel knob (0, 0, 100, 50);
    knob.setOwnerValue (140);
    EXPECT_EQ (knob.value(), 140);
    // A value beyond the range is kept, so the fraction may exceed 1. NaN falls back to the
    // minimum and infinity to the maximum.
    EXPECT_DOUBLE_EQ (knob.fraction(), 1.4);
    knob.setOwnerValue (std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (knob.value(), 0);
    knob.setOwnerValue (std::numeric_limits<double>::infinity());
    EXPECT_EQ (knob.value(), 100);
    // Minimum equals maximum: the fraction is 0 and a drag can yield nothing but 5.
    KnobModel empty (3, 5, 5, 5);
    EXPECT_EQ (empty.fraction(), 0);
    EXPECT_EQ (empty.dragUpdate (-10), 5);
}

TEST (LevelFaderModel, ShowsMinusInfinityBelowTheBottomMarks)
{
    LevelFaderModel fader (0);
    EXPECT_DOUBLE_EQ (fader.position(), -7.42857145);
    EXPECT_EQ (fader.boxText(), "0");
    EXPECT_EQ (fader.sliderUpdate (-51), -51.0);
    EXPECT_EQ (fader.boxText(), juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e")));
    // The slider passes in a position and gets a level back, so -50.5 on the scale is about -49.8
    // dB.
    EXPECT_NEAR (fader.sliderUpdate (-50.5), -49.795, 0.001);
    EXPECT_EQ (fader.boxText(), juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e")));
    // -50 dB: the box shows -inf by position, typing starts with "-50" by level
    fader.setOwnerValue (-50);
    EXPECT_EQ (fader.boxText(), juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e")));
    EXPECT_EQ (fader.typingText(), "-50");
    fader.setOwnerValue (-50.5);
    EXPECT_EQ (fader.typingText(), juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e")));
    fader.setOwnerValue (-7.6);
    EXPECT_EQ (fader.boxText(), "-8");
    EXPECT_EQ (fader.doubleTap(), 0.0);
    EXPECT_DOUBLE_EQ (fader.position(), -7.42857145);
}

TEST (LevelFaderModel, TypedLevelsAreRoundedAndClamped)
{
    const juce::String minusInfinity (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));
    struct Case { double owner; juce::String text; Report reported; double position; };
    const double at0 = -7.42857145;
    // Typed numbers are rounded first, halves away from zero, then compared with the owner's
    // level: -0.4 becomes 0 and is no change. The out-of-range -60 and 12 also move the fader to
    // the end at once. In the other reported rows the position stays at the owner's level, so
    // typing minus infinity at -20 reports -51 while the fader stays at -33.57.
    for (const auto& c : { Case { -51, minusInfinity, {}, -51 }, Case { -20, minusInfinity, -51.0, -33.5714286 },
                           Case { 0, "-60", -51.0, -51 }, Case { 0, "12", 10.0, 10 }, Case { 0, "-6.5", -7.0, at0 },
                           Case { 0, "3.4", 3.0, at0 }, Case { 0, "1.2.3", {}, at0 }, Case { 0, "0", {}, at0 },
                           Case { 0, "-0.4", {}, at0 }, Case { 0, "", {}, at0 } })
    {
        LevelFaderModel fader (c.owner);
        EXPECT_EQ (fader.commit (c.text), c.reported) << c.text;
        EXPECT_DOUBLE_EQ (fader.position(), c.position) << c.text;
    }
}

TEST (LevelFaderModel, OutOfRangeAndNonFiniteOwnerLevelsAreClampedBeforeMapping)
{
    LevelFaderModel fader (std::numeric_limits<double>::quiet_NaN());
    // NaN maps to the bottom of the scale, so a bad level reads as silence and not as full level.
    EXPECT_EQ (fader.position(), -51);
    fader.setOwnerValue (25);
    EXPECT_EQ (fader.position(), 10);
    fader.setOwnerValue (-std::numeric_limits<double>::infinity());
    EXPECT_EQ (fader.position(), -51);
    EXPECT_EQ (fader.sliderUpdate (std::numeric_limits<double>::quiet_NaN()), -51.0);
}

TEST (EqFaderModel, BandFaderRoundsSliderValuesAndLowersOnWheelDown)
{
    EqFaderModel band (EqFaderModel::Kind::band, 0, -12, 12, 0);
    // A wheel turn downwards lowers this fader, whereas the same turn raises a KnobModel. 60 px
    // rounds to one step.
    EXPECT_EQ (band.wheel (60, true), -1.0);
    EXPECT_EQ (band.wheel (49.9, true), -1.0);
    EXPECT_EQ (band.wheel (60, false), Report {});
    EXPECT_EQ (band.sliderUpdate (3.6), 4.0);
    EXPECT_EQ (band.shownText(), "4");
    // Ten steps up from 4 would give 14, which is held at 12.
    EXPECT_EQ (band.wheel (-1000, true), 12.0);
    band.setOwnerValue (2.2);
    EXPECT_EQ (band.shownText(), "3");
    EXPECT_EQ (band.typingText(), "2");
    EXPECT_EQ (band.focusGained(), Report {});
    EXPECT_EQ (band.doubleTap(), 0.0);
    // The default is reported again although the fader already stands on it.
    EXPECT_EQ (band.doubleTap(), 0.0);
}

TEST (EqFaderModel, GlobalLevelHasAFixedRangeAndReportsWhenTypingStarts)
{
    EqFaderModel level (EqFaderModel::Kind::globalLevel, -49, -5, 5, 0);
    EXPECT_EQ (level.minimum(), -50);
    EXPECT_EQ (level.maximum(), 50);
    EXPECT_EQ (level.wheel (180, true), -50.0);
    EXPECT_EQ (level.wheel (-99.9, true), -49.0); // trunc(-99.9) = -99 -> one step
    EXPECT_EQ (level.commit ("70"), 50.0);
    level.setOwnerValue (3.2);
    // Starting to type rounds 3.2 up and reports 4, while the text to edit is truncated to 3. The
    // band fader reports nothing at this point.
    EXPECT_EQ (level.focusGained(), 4.0);
    EXPECT_EQ (level.typingText(), "3");
    level.setOwnerValue (-0.5);
    EXPECT_EQ (level.focusGained(), 0.0);
    // Rounding -0.5 up can give negative zero, which compares equal to 0.0, so the sign needs its
    // own check.
    EXPECT_FALSE (std::signbit (*level.focusGained()));
}

TEST (EqFaderModel, TypedNumbersAreTruncatedAndComparedWithTheOwner)
{
    struct Case { const char* text; Report reported; double shown; };
    // Digits after the point are cut before the comparison with the owner's 2, so 2.7 counts as
    // unchanged while 5.9 reports 5.
    for (const auto& c : { Case { "5.9", 5.0, 5 }, Case { "-20", -12.0, -12 }, Case { "2", {}, 2 }, Case { "2.7", {}, 2 },
                           Case { "1.2.3", {}, 2 }, Case { "-", {}, 2 } })
    {
        EqFaderModel band (EqFaderModel::Kind::band, 2, -12, 12, 0);
        EXPECT_EQ (band.commit (c.text), c.reported) << c.text;
        EXPECT_EQ (band.value(), c.shown) << c.text;
    }
    EqFaderModel outside (EqFaderModel::Kind::band, 40, -12, 12, 0);
    // The clamped value is what the fader uses; the owner's raw 40 is kept beside it.
    EXPECT_EQ (outside.value(), 12);
    EXPECT_EQ (outside.ownerValue(), 40);
}
}
