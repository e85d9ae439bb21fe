// Typed entry and the Alt reset in a real window under the X display: a DocumentWindow on the
// desktop with the keyboard focus, clicks and keys through its peer, Alt through the X server.
#include "control_fixture.h"
#include "message_loop.h"

#include "widgets/effect_knob.h"
#include "widgets/eq_slider.h"
#include "widgets/qz_globalEQ_slider.h"
#include "widgets/send_knob.h"
#include "widgets/slider.h"

#include <gtest/gtest.h>

namespace
{
using namespace control_testing;
using testing_support::pumpFor;
using testing_support::pumpUntil;
using Values = std::vector<double>;
using namespace std::chrono_literals;
const juce::String minusInfinity (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));

bool run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    return process.start (command) && process.waitForProcessToFinish (5000) && process.getExitCode() == 0;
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
        pumpUntil ([this] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }, 5s);
    }

    ~TypingWindow()
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        content.removeChildComponent (&control);
        window.clearContentComponent();
    }

    bool isFocused() const { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }

    // Sends a key through the X server (as the window system delivers it), to this window, which
    // first gets the X input focus.
    bool xKey (const juce::String& action, const juce::String& key)
    {
        const auto id = juce::String ((juce::uint64) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle());
        return run ({ "xdotool", "windowfocus", "--sync", id }) && run ({ "xdotool", action, key });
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
        click (box.getBounds().toFloat().getCentre());
        return pumpUntil ([&box] { return box.getField().hasKeyboardFocus (false); }, 3s);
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
        Knob knob (40, 0, 100, 50, juce::String ("GAIN"), 80, 80);
        Reports reports;
        knob.onChanged = reports.callback();
        TypingWindow window (knob);
        ASSERT_TRUE (window.isFocused());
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
    }
}

TEST (Typing, ACommitComparesWithTheOwnersLatestValue)
{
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
}

TEST (Typing, AClickElsewhereEndsTyping)
{
    EqSlider eq (2, -12, 12, 0);
    Reports reports;
    eq.onChanged = reports.callback();
    TypingWindow window (eq);
    ASSERT_TRUE (window.startTyping (eq.getValueBox()));
    EXPECT_EQ (eq.getValueBox().getFieldText(), "2");
    window.type ("0");
    window.click ({ (float) eq.getWidth() + 100.0f, 10.0f });
    EXPECT_FALSE (eq.getValueBox().isEditing());
    EXPECT_EQ (reports.values, (Values { 12 })); // "20" is clamped
}

TEST (Typing, LevelFaderRoundsAndReadsMinusInfinity)
{
    struct Case { double level; const char* typed; bool clear; Values reports; };
    for (const auto& c : { Case { -51, "", false, {} }, Case { -20, "", false, {} }, Case { -20.4, "", false, { -20 } },
                           Case { 0, "-6.5", true, { -7 } }, Case { 0, "1.2.3", true, {} }, Case { 0, "-60", true, { -51 } },
                           Case { -50.5, "", false, { -51 } } })
    {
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
    }
}

TEST (Typing, GlobalLevelReportsCeilWhenTypingStarts)
{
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
}

TEST (TypingAlt, KnobRestoresTheDefaultOnAltDownAndAgainOnAltUp)
{
    Knob knob (10, -40, 0, -20, juce::String ("THRESHOLD"), 80, 80);
    Reports reports;
    knob.onChanged = reports.callback();
    TypingWindow window (knob);
    ASSERT_TRUE (window.startTyping (knob.getValueBox()));
    ASSERT_EQ (reports.values, (Values { 10 }));
    ASSERT_TRUE (window.xKey ("keydown", "Alt_L"));
    ASSERT_TRUE (pumpUntil ([&] { return reports.values.size() == 2; }, 3s));
    EXPECT_EQ (knob.getValueBox().getFieldText(), "-20");
    pumpFor (100ms); // held: nothing more
    EXPECT_EQ (reports.values.size(), 2u);
    ASSERT_TRUE (window.xKey ("keyup", "Alt_L"));
    ASSERT_TRUE (pumpUntil ([&] { return reports.values.size() == 3; }, 3s));
    EXPECT_EQ (reports.values, (Values { 10, -20, -20 }));
    EXPECT_TRUE (knob.getValueBox().isEditing()); // typing goes on
    window.pressReturn (knob.getValueBox());
    EXPECT_EQ (reports.values, (Values { 10, -20, -20, -20 })); // the owner still has 10
}

TEST (TypingAlt, SendKnobSetsAHundredAndFadersIgnoreAlt)
{
    SendKnob knob (30);
    Reports reports;
    knob.onChanged = reports.callback();
    {
        TypingWindow window (knob);
        ASSERT_TRUE (window.startTyping (knob.getValueBox()));
        ASSERT_TRUE (window.xKey ("keydown", "Alt_R"));
        ASSERT_TRUE (pumpUntil ([&] { return reports.values.size() == 2; }, 3s));
        ASSERT_TRUE (window.xKey ("keyup", "Alt_R"));
        ASSERT_TRUE (pumpUntil ([&] { return reports.values.size() == 3; }, 3s));
        EXPECT_EQ (reports.values, (Values { 30, 100, 100 }));
        EXPECT_EQ (knob.getValueBox().getFieldText(), "100");
    }

    EqSlider eq (2, -12, 12, 0);
    Reports eqReports;
    eq.onChanged = eqReports.callback();
    TypingWindow window (eq);
    ASSERT_TRUE (window.startTyping (eq.getValueBox()));
    ASSERT_TRUE (window.xKey ("keydown", "Alt_L"));
    pumpFor (100ms);
    ASSERT_TRUE (window.xKey ("keyup", "Alt_L"));
    pumpFor (100ms);
    EXPECT_TRUE (eqReports.values.empty());
    EXPECT_EQ (eq.getValueBox().getFieldText(), "2");
}
}
