// Typed entry and the Alt reset in a real window under the X display: a DocumentWindow on the
// desktop with the keyboard focus, clicks and keys through its peer, Alt as the modifier state.
#include "control_fixture.h"
#include "message_loop.h"

#include "widgets/effect_knob.h"
#include "widgets/eq_slider.h"
#include "widgets/qz_globalEQ_slider.h"
#include "widgets/send_knob.h"
#include "widgets/slider.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{
using namespace control_testing;
using testing_support::pumpUntil;
using Values = std::vector<double>;
using namespace std::chrono_literals;
const juce::String minusInfinity (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));

bool run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    return process.start (command) && process.waitForProcessToFinish (5000) && process.getExitCode() == 0;
}

// Whether the window kept the keyboard focus through the current run: the window manager of the
// test display may take it away for a moment (on a loaded machine, well after a window appears),
// which ends typing as it should, and such a run proves nothing either way.
bool keptFocus = true;

// Runs a scenario (which makes its own control and window) until one run keeps the focus, at most
// three times, and reports the failures of that run (or of the last).
void withSteadyFocus (const std::function<void()>& scenario)
{
    for (int attempt = 1;; ++attempt)
    {
        testing::TestPartResultArray results;
        keptFocus = true;
        {
            testing::ScopedFakeTestPartResultReporter intercept (
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            scenario();
        }
        if (keptFocus || attempt == 3)
        {
            for (int i = 0; i < results.size(); ++i)
            {
                const auto& r = results.GetTestPartResult (i);
                ADD_FAILURE_AT (r.file_name() != nullptr ? r.file_name() : "?", r.line_number()) << r.summary();
            }
            return;
        }
    }
}

class TypingWindow
{
public:
    explicit TypingWindow (juce::Component& c) : control (c), window ("controls", juce::Colour (0xFF272829), 0)
    {
        content.setSize (control.getWidth() + 200, control.getHeight() + 40);
        control.setTopLeftPosition (20, 20);
        content.addAndMakeVisible (control);
        window.setContentNonOwned (&content, true);
        window.setTopLeftPosition (60, 60);
        window.setVisible (true);
        window.toFront (true);
        // The window manager may move the focus about for a while after a window appears (slowly on
        // a loaded machine): wait until the window has held it for a quarter of a second.
        auto heldSince = std::chrono::steady_clock::now();
        pumpUntil ([this, &heldSince] {
            const auto now = std::chrono::steady_clock::now();
            if (! isFocused())
            {
                focusInX();
                heldSince = now;
            }
            return now - heldSince > 250ms;
        }, 8s);
    }

    ~TypingWindow()
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        content.removeChildComponent (&control);
        window.clearContentComponent();
    }

    bool isFocused() const { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }

    // A bare Alt key as JUCE's X event handler takes it: no key event, only the modifier state and
    // the window's notice that the modifiers changed. The state is held while the loop runs until
    // `until` holds (other X events of the test display would otherwise reset it, as they carry
    // the real keyboard's state).
    bool alt (bool down, const std::function<bool()>& until, std::chrono::milliseconds limit = 3s)
    {
        const auto hold = [this, down] {
            auto& mods = juce::ModifierKeys::currentModifiers;
            const auto wanted = down ? mods.withFlags (juce::ModifierKeys::altModifier)
                                     : mods.withoutFlags (juce::ModifierKeys::altModifier);
            if (wanted != mods)
            {
                mods = wanted;
                window.getPeer()->handleModifierKeysChange();
            }
        };
        return pumpUntil ([&] { hold(); return until(); }, limit);
    }

    // Gives the window the X input focus (the window manager may not hand it to a new window).
    bool focusInX()
    {
        const auto id = juce::String ((juce::uint64) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle());
        return run ({ "xdotool", "windowfocus", "--sync", id });
    }

    // A click at a point of the control.
    void click (juce::Point<float> p)
    {
        send (p, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        send (p, {});
    }

    // Clicks the value box and waits for its field to take the focus.
    bool startTyping (ValueBox& box)
    {
        if (! isFocused())
            return keptFocus = false;
        click (box.getBounds().toFloat().getCentre());
        if (pumpUntil ([&box] { return box.getField().hasKeyboardFocus (false); }, 3s))
            return true;
        return keptFocus = false;
    }

    // Whether typing is still on where the test is about to end it itself.
    bool stillTyping (ValueBox& box)
    {
        if (! box.isEditing())
            keptFocus = false;
        return box.isEditing();
    }

    void type (const juce::String& text)
    {
        for (const auto c : text)
            key (juce::KeyPress (c, 0, c));
    }

    void key (const juce::KeyPress& k) { window.getPeer()->handleKeyPress (k); }
    // Return ends typing (the editor hands it on through the message loop).
    void pressReturn (ValueBox& box)
    {
        stillTyping (box);
        key (juce::KeyPress (juce::KeyPress::returnKey));
        pumpUntil ([&box] { return ! box.isEditing(); }, 3s);
    }

private:
    void send (juce::Point<float> p, juce::ModifierKeys mods)
    {
        const auto onPeer = window.getLocalPoint (&control, p);
        window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, onPeer, mods,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

    juce::Component& control;
    juce::Component content;
    juce::DocumentWindow window;
};

TEST (Typing, KnobReportsAtFocusAndCommitsTheClampedNumber)
{
    struct Case { const char* typed; const char* fieldShows; Values reports; const char* shown; };
    for (const auto& c : { Case { "150", "150", { 40, 100 }, "100" }, Case { "-5", "-5", { 40, 0 }, "0" },
                           Case { "12a", "12", { 40, 12 }, "12" }, Case { "-", "-", { 40 }, "40" },
                           Case { "123456", "12345", { 40, 100 }, "100" } })
    {
        withSteadyFocus ([&] {
            Knob knob (40, 0, 100, 50, juce::String ("GAIN"), 80, 80);
            Reports reports;
            knob.onChanged = reports.callback();
            TypingWindow window (knob);
            ASSERT_TRUE (window.startTyping (knob.getValueBox()));
            EXPECT_EQ (knob.getValueBox().getFieldText(), "40");
            window.key (juce::KeyPress (juce::KeyPress::backspaceKey));
            window.key (juce::KeyPress (juce::KeyPress::backspaceKey));
            window.type (c.typed);
            EXPECT_EQ (knob.getValueBox().getFieldText(), juce::String (c.fieldShows)) << c.typed;
            window.pressReturn (knob.getValueBox());
            EXPECT_FALSE (knob.getValueBox().isEditing());
            EXPECT_EQ (reports.values, c.reports) << c.typed;
            EXPECT_EQ (knob.getValueBox().getShownText(), juce::String (c.shown)) << c.typed;
        });
    }
}

TEST (Typing, ACommitComparesWithTheOwnersLatestValue)
{
    withSteadyFocus ([] {
        SendKnob knob (30);
        Reports reports;
        knob.onChanged = reports.callback();
        TypingWindow window (knob);
        ASSERT_TRUE (window.startTyping (knob.getValueBox()));
        knob.setValue (55); // owner refresh while typing: the field keeps its text
        EXPECT_EQ (knob.getValueBox().getFieldText(), "30");
        savePng (snapshot (knob), "typing_send_knob");
        window.key (juce::KeyPress (juce::KeyPress::backspaceKey));
        window.key (juce::KeyPress (juce::KeyPress::backspaceKey));
        window.type ("55");
        window.pressReturn (knob.getValueBox());
        EXPECT_EQ (reports.values, (Values { 30 }));
        EXPECT_EQ (knob.getValueBox().getShownText(), "55");
    });
}

TEST (Typing, AClickElsewhereEndsTyping)
{
    withSteadyFocus ([] {
        EqSlider eq (2, -12, 12, 0);
        Reports reports;
        eq.onChanged = reports.callback();
        TypingWindow window (eq);
        ASSERT_TRUE (window.startTyping (eq.getValueBox()));
        EXPECT_EQ (eq.getValueBox().getFieldText(), "2");
        window.type ("0");
        window.stillTyping (eq.getValueBox());
        window.click ({ (float) eq.getWidth() + 100.0f, 10.0f });
        EXPECT_FALSE (eq.getValueBox().isEditing());
        EXPECT_EQ (reports.values, (Values { 12 })); // "20" is clamped
    });
}

TEST (Typing, LevelFaderRoundsAndReadsMinusInfinity)
{
    struct Case { double level; const char* typed; bool clear; Values reports; };
    for (const auto& c : { Case { -51, "", false, {} }, Case { -20, "", false, {} }, Case { -20.4, "", false, { -20 } },
                           Case { 0, "-6.5", true, { -7 } }, Case { 0, "1.2.3", true, {} }, Case { 0, "-60", true, { -51 } },
                           Case { -50.5, "", false, { -51 } } })
    {
        withSteadyFocus ([&] {
            StSlider fader (c.level, -51, 10);
            Reports reports;
            fader.onChanged = reports.callback();
            TypingWindow window (fader);
            ASSERT_TRUE (window.startTyping (fader.getValueBox()));
            if (c.level < -50.18)
            {
                EXPECT_EQ (fader.getValueBox().getFieldText(), minusInfinity);
            }
            if (c.clear)
                window.key (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
            window.type (c.typed);
            window.pressReturn (fader.getValueBox());
            EXPECT_EQ (reports.values, c.reports) << c.level << " " << c.typed;
        });
    }
}

TEST (Typing, GlobalLevelReportsCeilWhenTypingStarts)
{
    withSteadyFocus ([] {
        QzglobalEqSlider level (3.2, -50, 50, 0);
        Reports reports;
        level.onChanged = reports.callback();
        TypingWindow window (level);
        ASSERT_TRUE (window.startTyping (level.getValueBox()));
        EXPECT_EQ (level.getValueBox().getFieldText(), "3");
        EXPECT_EQ (reports.values, (Values { 4 }));
        window.type ("0");
        savePng (snapshot (level), "typing_global_level");
        window.pressReturn (level.getValueBox());
        EXPECT_EQ (reports.values, (Values { 4, 30 }));
    });
}

TEST (TypingAlt, KnobRestoresTheDefaultOnAltDownAndAgainOnAltUp)
{
    withSteadyFocus ([] {
        Knob knob (10, -40, 0, -20, juce::String ("THRESHOLD"), 80, 80);
        Reports reports;
        knob.onChanged = reports.callback();
        TypingWindow window (knob);
        ASSERT_TRUE (window.startTyping (knob.getValueBox()));
        ASSERT_EQ (reports.values, (Values { 10 }));
        ASSERT_TRUE (window.alt (true, [&] { return reports.values.size() == 2; }));
        EXPECT_EQ (knob.getValueBox().getFieldText(), "-20");
        EXPECT_FALSE (window.alt (true, [&] { return reports.values.size() > 2; }, 150ms)); // held: nothing more
        ASSERT_TRUE (window.alt (false, [&] { return reports.values.size() == 3; }));
        EXPECT_EQ (reports.values, (Values { 10, -20, -20 }));
        EXPECT_TRUE (window.stillTyping (knob.getValueBox())); // typing goes on
        window.pressReturn (knob.getValueBox());
        EXPECT_EQ (reports.values, (Values { 10, -20, -20, -20 })); // the owner still has 10
    });
}

TEST (TypingAlt, SendKnobSetsAHundredAndFadersIgnoreAlt)
{
    withSteadyFocus ([] {
        SendKnob knob (30);
        Reports reports;
        knob.onChanged = reports.callback();
        {
            TypingWindow window (knob);
            ASSERT_TRUE (window.startTyping (knob.getValueBox()));
            ASSERT_TRUE (window.alt (true, [&] { return reports.values.size() == 2; }));
            ASSERT_TRUE (window.alt (false, [&] { return reports.values.size() == 3; }));
            EXPECT_EQ (reports.values, (Values { 30, 100, 100 }));
            EXPECT_EQ (knob.getValueBox().getFieldText(), "100");
        }

        EqSlider eq (2, -12, 12, 0);
        Reports eqReports;
        eq.onChanged = eqReports.callback();
        TypingWindow window (eq);
        ASSERT_TRUE (window.startTyping (eq.getValueBox()));
        EXPECT_FALSE (window.alt (true, [&] { return ! eqReports.values.empty(); }, 100ms));
        EXPECT_FALSE (window.alt (false, [&] { return ! eqReports.values.empty(); }, 100ms));
        EXPECT_TRUE (eqReports.values.empty());
        EXPECT_EQ (eq.getValueBox().getFieldText(), "2");
    });
}
}
