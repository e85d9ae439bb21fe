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
        if (pumpUntil ([&box] { return box.getField() != nullptr && box.getField()->hasKeyboardFocus (false); }, 3s))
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

// A control in a typing window of its own, with every value it reports gathered.
template <typename Control>
struct Typed
{
    template <typename... Arguments>
    explicit Typed (Arguments&&... arguments)
        : control (std::forward<Arguments> (arguments)...), window (reportingTo (reports, control))
    {
    }

    ValueBox& box() { return control.getValueBox(); }
    // Clicks the value box and waits for its field to take the focus.
    bool startTyping() { return window.startTyping (box()); }

    Control control;
    Reports reports;
    TypingWindow window;

private:
    static Control& reportingTo (Reports& reports, Control& control)
    {
        control.onChanged = reports.callback();
        return control;
    }
};

TEST (Typing, KnobReportsAtFocusAndCommitsTheClampedNumber)
{
    struct Case { const char* typed; const char* fieldShows; Values reports; const char* shown; };
    for (const auto& c : { Case { "150", "150", { 40, 100 }, "100" }, Case { "-5", "-5", { 40, 0 }, "0" },
                           Case { "12a", "12", { 40, 12 }, "12" }, Case { "-", "-", { 40 }, "40" },
                           Case { "123456", "12345", { 40, 100 }, "100" } })
    {
        withSteadyFocus ([&] {
            Typed<Knob> knob (40, 0, 100, 50, juce::String ("GAIN"), 80, 80);
            ASSERT_TRUE (knob.startTyping());
            EXPECT_EQ (knob.box().getFieldText(), "40");
            knob.window.key (juce::KeyPress (juce::KeyPress::backspaceKey));
            knob.window.key (juce::KeyPress (juce::KeyPress::backspaceKey));
            knob.window.type (c.typed);
            EXPECT_EQ (knob.box().getFieldText(), juce::String (c.fieldShows)) << c.typed;
            knob.window.pressReturn (knob.box());
            EXPECT_FALSE (knob.box().isEditing());
            EXPECT_EQ (knob.reports.values, c.reports) << c.typed;
            EXPECT_EQ (knob.box().getShownText(), juce::String (c.shown)) << c.typed;
        });
    }
}

// Every value box opens with its whole number selected, so what the user types replaces it; the
// editing keys still work on it (an arrow or Home ends the selection, Backspace and Delete remove).
struct Replacing
{
    const char* what;
    std::vector<juce::KeyPress> keys; // before the typed text
    const char* typed;
    const char* opened;    // the field's text when it opens, all of it selected
    const char* fieldShows; // after the keys and the typed text
    Values reports;         // through Return
};

template <typename Control, typename... Arguments>
void replaceIn (const Replacing& c, Arguments... arguments)
{
    SCOPED_TRACE (c.what);
    withSteadyFocus ([&] {
        Typed<Control> typed (arguments...);
        ASSERT_TRUE (typed.startTyping());
        ASSERT_NE (typed.box().getField(), nullptr);
        auto& field = *typed.box().getField();
        EXPECT_EQ (field.getText(), juce::String (c.opened));
        EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getText().length()));
        for (const auto& k : c.keys)
            typed.window.key (k);
        typed.window.type (c.typed);
        EXPECT_EQ (field.getText(), juce::String (c.fieldShows));
        typed.window.pressReturn (typed.box());
        EXPECT_EQ (typed.reports.values, c.reports);
    });
}

TEST (Typing, EveryValueBoxOpensSelectedSoTypingReplacesTheNumber)
{
    const juce::KeyPress right (juce::KeyPress::rightKey), home (juce::KeyPress::homeKey),
        end (juce::KeyPress::endKey), backspace (juce::KeyPress::backspaceKey), del (juce::KeyPress::deleteKey);
    // the typed text replaces the number, in each kind of value box
    replaceIn<StSlider> ({ "fader at 0", {}, "-20", "0", "-20", { -20 } }, 0.0, -51.0, 10.0);
    replaceIn<Knob> ({ "knob at 3", {}, "50", "3", "50", { 3, 50 } }, 3.0, 0.0, 100.0, 50.0, juce::String ("GAIN"), 80.0f, 80.0f);
    replaceIn<SendKnob> ({ "send knob at 30", {}, "75", "30", "75", { 30, 75 } }, 30.0);
    replaceIn<EqSlider> ({ "EQ fader at 2", {}, "-5", "2", "-5", { -5 } }, 2.0, -12.0, 12.0, 0.0);
    replaceIn<QzglobalEqSlider> ({ "global EQ level at 3.2", {}, "20", "3", "20", { 4, 20 } }, 3.2, -50.0, 50.0, 0.0);
    // the editing keys still edit it
    replaceIn<Knob> ({ "knob: Right, then 5", { right }, "5", "3", "35", { 3, 35 } }, 3.0, 0.0, 100.0, 50.0, juce::String ("GAIN"), 80.0f, 80.0f);
    replaceIn<StSlider> ({ "fader: End, Backspace", { end, backspace }, "", "-12", "-1", { -1 } }, -12.0, -51.0, 10.0);
    replaceIn<SendKnob> ({ "send knob: Home, Delete", { home, del }, "", "40", "0", { 40, 0 } }, 40.0);
    replaceIn<EqSlider> ({ "EQ fader: Backspace clears it", { backspace }, "", "2", "", {} }, 2.0, -12.0, 12.0, 0.0);
}

TEST (Typing, ACommitComparesWithTheOwnersLatestValue)
{
    withSteadyFocus ([] {
        Typed<SendKnob> knob (30);
        ASSERT_TRUE (knob.startTyping());
        knob.control.setValue (55); // owner refresh while typing: the field keeps its text
        EXPECT_EQ (knob.box().getFieldText(), "30");
        savePng (snapshot (knob.control), "typing_send_knob");
        knob.window.key (juce::KeyPress (juce::KeyPress::backspaceKey));
        knob.window.key (juce::KeyPress (juce::KeyPress::backspaceKey));
        knob.window.type ("55");
        knob.window.pressReturn (knob.box());
        EXPECT_EQ (knob.reports.values, (Values { 30 }));
        EXPECT_EQ (knob.box().getShownText(), "55");
    });
}

TEST (Typing, AClickElsewhereEndsTyping)
{
    withSteadyFocus ([] {
        Typed<EqSlider> eq (2, -12, 12, 0);
        ASSERT_TRUE (eq.startTyping());
        EXPECT_EQ (eq.box().getFieldText(), "2");
        eq.window.type ("20");
        eq.window.stillTyping (eq.box());
        eq.window.click ({ (float) eq.control.getWidth() + 100.0f, 10.0f });
        EXPECT_FALSE (eq.box().isEditing());
        EXPECT_EQ (eq.reports.values, (Values { 12 })); // "20" is clamped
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
            Typed<StSlider> fader (c.level, -51, 10);
            ASSERT_TRUE (fader.startTyping());
            if (c.level < -50.18)
            {
                EXPECT_EQ (fader.box().getFieldText(), minusInfinity);
            }
            if (c.clear)
                fader.window.key (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
            fader.window.type (c.typed);
            fader.window.pressReturn (fader.box());
            EXPECT_EQ (fader.reports.values, c.reports) << c.level << " " << c.typed;
        });
    }
}

TEST (Typing, GlobalLevelReportsCeilWhenTypingStarts)
{
    withSteadyFocus ([] {
        Typed<QzglobalEqSlider> level (3.2, -50, 50, 0);
        ASSERT_TRUE (level.startTyping());
        EXPECT_EQ (level.box().getFieldText(), "3");
        EXPECT_EQ (level.reports.values, (Values { 4 }));
        savePng (snapshot (level.control), "typing_global_level");
        level.window.type ("30");
        level.window.pressReturn (level.box());
        EXPECT_EQ (level.reports.values, (Values { 4, 30 }));
    });
}

TEST (TypingAlt, KnobRestoresTheDefaultOnAltDownAndAgainOnAltUp)
{
    withSteadyFocus ([] {
        Typed<Knob> knob (10, -40, 0, -20, juce::String ("THRESHOLD"), 80, 80);
        const auto& reports = knob.reports;
        ASSERT_TRUE (knob.startTyping());
        ASSERT_EQ (reports.values, (Values { 10 }));
        ASSERT_TRUE (knob.window.alt (true, [&] { return reports.values.size() == 2; }));
        EXPECT_EQ (knob.box().getFieldText(), "-20");
        EXPECT_FALSE (knob.window.alt (true, [&] { return reports.values.size() > 2; }, 150ms)); // held: nothing more
        ASSERT_TRUE (knob.window.alt (false, [&] { return reports.values.size() == 3; }));
        EXPECT_EQ (reports.values, (Values { 10, -20, -20 }));
        EXPECT_TRUE (knob.window.stillTyping (knob.box())); // typing goes on
        knob.window.pressReturn (knob.box());
        EXPECT_EQ (reports.values, (Values { 10, -20, -20, -20 })); // the owner still has 10
    });
}

TEST (TypingAlt, SendKnobSetsAHundredAndFadersIgnoreAlt)
{
    withSteadyFocus ([] {
        {
            Typed<SendKnob> knob (30);
            const auto& reports = knob.reports;
            ASSERT_TRUE (knob.startTyping());
            ASSERT_TRUE (knob.window.alt (true, [&] { return reports.values.size() == 2; }));
            ASSERT_TRUE (knob.window.alt (false, [&] { return reports.values.size() == 3; }));
            EXPECT_EQ (reports.values, (Values { 30, 100, 100 }));
            EXPECT_EQ (knob.box().getFieldText(), "100");
        }

        Typed<EqSlider> eq (2, -12, 12, 0);
        const auto& reports = eq.reports;
        ASSERT_TRUE (eq.startTyping());
        EXPECT_FALSE (eq.window.alt (true, [&] { return ! reports.values.empty(); }, 100ms));
        EXPECT_FALSE (eq.window.alt (false, [&] { return ! reports.values.empty(); }, 100ms));
        EXPECT_TRUE (reports.values.empty());
        EXPECT_EQ (eq.box().getFieldText(), "2");
    });
}
}
