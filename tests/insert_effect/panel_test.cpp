// The insert-effect panel on the connected console: its pages, tabs and channel switch, and the
// preset reset with its confirmation dialog.
#include "insert_effect_console.h"

#include "widgets/dialog_helper.h"

namespace
{
using namespace testing_support;

// Drives the insert-effect panel by taps on its own controls, on the input strips' module switches
// and in the reset dialog, then compares the shown tab and editor, the tab buttons and the logged
// writes. Page and tab are set outside the panel, in isMicPage and the notifier's model, and the
// panel follows them a little later, so the tests pump messages after an action before they read
// the result. Writes are judged from a mark taken before the action. The helpers map a tab number
// to its editor or cover, check the buttons against the page, and close the dialog through a
// chosen part.
class InsertEffectPanel : public InsertEffectConsole
{
protected:
    // Tabs 0 to 2 belong to the microphone page and 3 to 5 to the line page. Tabs 2 and 5 have no
    // case of their own because both pages use the one high-pass editor, which the default
    // returns.
    ConsoleSection* editorOfTab (int tab)
    {
        switch (tab)
        {
            case 0: return &panel().comp();
            case 1: return &panel().micEq();
            case 3: return &panel().inst();
            case 4: return &panel().instEq();
            default: return &panel().hpf();
        }
    }

    // Takes the same tab numbers as editorOfTab. A tab added to one switch has to go into the
    // other too, or it would silently be checked against the high-pass filter.
    Cover& coverOfTab (int tab)
    {
        switch (tab)
        {
            case 0: return panel().comp().cover();
            case 1: return panel().micEq().cover();
            case 3: return panel().inst().cover();
            case 4: return panel().instEq().cover();
            default: return panel().hpf().cover();
        }
    }

    // Exactly the tab buttons of the shown page are there, and only `lit` is lit (-1: none).
    void expectTabs (bool micPage, int lit)
    {
        for (int n = 0; n < InsertEffect::tabCount; ++n)
        {
            // The comparison flips with the page: on the microphone page button 1 gives true ==
            // true and must be visible, while button 4 gives false == true and must be hidden; on
            // the line page button 4 gives false == false and must be visible.
            EXPECT_EQ (panel().tabButton (n).isVisible(), (n < 3) == micPage) << "tab " << n;
            EXPECT_EQ (panel().tabButton (n).isOn(), n == lit) << "tab " << n;
        }
    }

    // The part is a pointer to a member of the dialog's layout, so one helper serves the confirm,
    // cancel and close buttons. The layout is worked out from the dialog's present bounds, and the
    // click goes to the centre of the chosen rectangle.
    void tapDialog (juce::Rectangle<float> MyDialog::Layout::*part)
    {
        auto* dialog = panel().resetDialog();
        ASSERT_NE (dialog, nullptr);
        window->click (*dialog, (MyDialog::layoutFor (dialog->getLocalBounds().toFloat()).*part).getCentre());
        // Once the dialog is gone the caller can open the next one. A failed assertion in here
        // returns from this helper only; the test body carries on.
        ASSERT_TRUE (pumpUntil ([this] { return panel().resetDialog() == nullptr; }));
    }
};

TEST_F (InsertEffectPanel, TabButtonsAndTheChannelSwitchShowTheirEditorAndSendNothing)
{
    struct Step
    {
        const char* what;
        // Called at the moment of the tap. The lambdas below spell out the reference return type
        // because a deduced one would try to copy the component.
        std::function<juce::Component&()> control;
        bool micPage;
        int tab;
    };
    // The steps form a chain, each starting where the last one ended, and SetUp leaves the
    // microphone page on tab 0. INST EQ can only be tapped after the switch to the line page, and
    // the second LINE HPF step makes the last switch start from tab 5, which shows that it goes to
    // tab 0 and not to the matching tab 2.
    const std::vector<Step> steps {
        { "EQ", [this]() -> juce::Component& { return panel().tabButton (1); }, true, 1 },
        { "HPF", [this]() -> juce::Component& { return panel().tabButton (2); }, true, 2 },
        { "COMP", [this]() -> juce::Component& { return panel().tabButton (0); }, true, 0 },
        { "to LINE/INST 2", [this]() -> juce::Component& { return panel().channelSwitch(); }, false, 3 },
        { "INST EQ", [this]() -> juce::Component& { return panel().tabButton (4); }, false, 4 },
        { "LINE HPF", [this]() -> juce::Component& { return panel().tabButton (5); }, false, 5 },
        { "INST", [this]() -> juce::Component& { return panel().tabButton (3); }, false, 3 },
        { "LINE HPF again", [this]() -> juce::Component& { return panel().tabButton (5); }, false, 5 },
        { "to MIC 1", [this]() -> juce::Component& { return panel().channelSwitch(); }, true, 0 },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        const auto from = mark();
        tap (step.control());
        ASSERT_TRUE (pumpUntil ([&] { return panel().shownTab() == step.tab && isMicPage == step.micPage; }));
        EXPECT_EQ (panel().shownEditor(), editorOfTab (step.tab));
        EXPECT_TRUE (editorOfTab (step.tab)->isVisible());
        expectTabs (step.micPage, step.tab);
        EXPECT_EQ (writesSince (from), std::vector<std::string> {});
    }
}

TEST_F (InsertEffectPanel, AModuleSwitchedOnAtAStripShowsItsPageAndTabAndSwitchedOffLeavesThePage)
{
    // With everything off, the first tap on a strip's switch turns its module on and the second
    // turns it off again.
    sendBlock ([] (deck::PresetImage& p) {
        p[9] = 0;        // every effect module off
        p[2] = p[3] = 0; // both high-pass filters off
    });
    struct Case
    {
        bool mic;
        const char* id;
        int tab;
        const char* write;
    };
    // The cases alternate between the two strips, so every switching-on has to change the page as
    // well as the tab. The data 01000000 is the integer 1 with its lowest byte first.
    for (const auto& c : { Case { false, "hpf", 5, "0x01020010 01000000" }, Case { true, "comp", 0, "0x00040010 01000000" },
                           Case { false, "inst", 3, "0x02040010 01000000" }, Case { true, "eq", 1, "0x01040010 01000000" },
                           Case { false, "eq", 4, "0x03040010 01000000" }, Case { true, "hpf", 2, "0x00020010 01000000" } })
    {
        SCOPED_TRACE (testing::Message() << (c.mic ? "MIC 1 " : "LINE/INST 2 ") << c.id);
        // The cast gives both arms of the conditional the common type InputStrip. The same id,
        // such as "eq", names a different module on each strip.
        auto& strip = c.mic ? static_cast<InputStrip&> (console().inputChannel.mic1()) : console().inputChannel.lineInst2();
        auto* module = strip.switchNamed (c.id);
        ASSERT_NE (module, nullptr);
        auto from = mark();
        tap (*module);
        ASSERT_TRUE (pumpUntil ([&] { return panel().shownTab() == c.tab && isMicPage == c.mic; }));
        EXPECT_EQ (panel().shownEditor(), editorOfTab (c.tab));
        expectTabs (c.mic, c.tab);
        EXPECT_FALSE (coverOfTab (c.tab).isVisible()) << "the module is on";
        EXPECT_EQ (writesSince (from), std::vector<std::string> { c.write });

        // switched off again, the other page showing: the panel stays where it is
        show (! c.mic, c.mic ? 3 : 0);
        from = mark();
        tap (*module);
        // No change is expected, so there is no condition to wait for; a fixed time gives a wrong
        // page change the chance to appear.
        pumpFor (std::chrono::milliseconds (50));
        EXPECT_EQ (panel().shownTab(), c.mic ? 3 : 0);
        EXPECT_EQ (isMicPage, ! c.mic);
        // The off write differs only in its last eight hex digits: "0x00040010 01000000" becomes
        // "0x00040010 00000000".
        auto off = std::string (c.write);
        off.replace (off.size() - 8, 8, "00000000");
        EXPECT_EQ (writesSince (from), std::vector<std::string> { off });
        show (c.mic, c.tab);
        EXPECT_TRUE (coverOfTab (c.tab).isVisible()) << "the module is off";
    }
}

TEST_F (InsertEffectPanel, ATabOfTheOtherPageShowsNoEditorAndLightsNoTab)
{
    // Tab 1 is paired with the line page, tabs 4 and 5 with the microphone page. Tab 5 also shows
    // that the shared high-pass editor stays hidden when the page does not match.
    for (const auto& [micPage, tab] : { std::pair { false, 1 }, std::pair { true, 4 }, std::pair { true, 5 } })
    {
        show (micPage, tab);
        EXPECT_EQ (panel().shownEditor(), nullptr) << tab;
        for (auto* e : std::initializer_list<juce::Component*> { &panel().comp(), &panel().micEq(), &panel().hpf(),
                                                                  &panel().inst(), &panel().instEq() })
            EXPECT_FALSE (e->isVisible()) << tab;
        // The button of the set tab still counts as on, but it belongs to the other page and is
        // hidden, so no visible button is lit.
        expectTabs (micPage, tab);
    }
}

TEST_F (InsertEffectPanel, ThePageAndTabSetInEitherOrderShowTheNewPageOnce)
{
    // the tab first, then the page: the panel reads both after the setting code returned
    notifier()->updateData (3);
    isMicPage = false;
    ASSERT_TRUE (pumpUntil ([this] { return panel().shownTab() == 3; }));
    EXPECT_EQ (panel().shownEditor(), &panel().inst());
    expectTabs (false, 3);
}

TEST_F (InsertEffectPanel, ResetNoAndCloseSendNothingOkResetsOnceAndShowsTheResetPreset)
{
    // The starting state differs from the reset preset in both the model and the on state, so the
    // checks at the end can only pass once the console has taken over new data.
    sendBlock ([] (deck::PresetImage& p) { setFxid (p, 0, 1); }); // Comp 2, compressor on
    ASSERT_EQ (panel().comp().menu().getLabel(), "Comp 2");
    ASSERT_FALSE (panel().comp().cover().isVisible());

    for (auto part : { &MyDialog::Layout::cancelButton, &MyDialog::Layout::closeButton })
    {
        const auto from = mark();
        tap (panel().resetButton());
        ASSERT_TRUE (pumpUntil ([this] { return panel().resetDialog() != nullptr; }));
        EXPECT_EQ (panel().resetDialog()->getMessage(), "WARINING: MIRAVEL DECK II WILL BE RESET, ARE YOU SURE TO CONTINUE?");
        tapDialog (part);
        EXPECT_EQ (writesSince (from), std::vector<std::string> {});
    }

    const auto from = mark();
    tap (panel().resetButton());
    ASSERT_TRUE (pumpUntil ([this] { return panel().resetDialog() != nullptr; }));
    tapDialog (&MyDialog::Layout::confirmButton);
    // The whole list is compared, so a second reset or any other write would fail; the dash stands
    // where other writes show their data.
    EXPECT_EQ (writesSince (from), std::vector<std::string> { "0x00020013 -" });
    EXPECT_EQ (consoleLines.count (juce::CharPointer_UTF8 ("\xe4\xb8\x8a\xe4\xbd\x8d\xe6\x9c\xba" "reset "
                                                            "\xe7\x82\xb9\xe5\x87\xbb\xe7\xa1\xae\xe8\xae\xa4\xe6\x8c\x89\xe9\x92\xae")),
               1);

    // after the reset the block is asked for again, and the console shows what the mixer holds now
    const auto all = deck->received();
    // Only requests after the reset count: entries with tag 17 are gathered once the tag 18 entry
    // with the reset command has been seen. The first of them must ask for the preset block, since
    // a block fetched earlier would still hold the old preset.
    std::vector<std::uint32_t> requests;
    bool resetSeen = false;
    for (size_t i = from; i < all.size(); ++i)
    {
        resetSeen = resetSeen || (all[i].tag == 18 && all[i].command == deck::kResetPreset);
        if (resetSeen && all[i].tag == 17)
            requests.push_back (all[i].command);
    }
    ASSERT_FALSE (requests.empty());
    EXPECT_EQ (requests.front(), deck::kPresetBlock);
    // The cover appears when the reset preset, with the compressor off, has arrived; after that
    // the label and the key map can be read without further waiting.
    ASSERT_TRUE (pumpUntil ([this] { return panel().comp().cover().isVisible(); }));
    EXPECT_EQ (panel().comp().menu().getLabel(), "Comp 1");
    EXPECT_FALSE (buttonStateMap["comp"]);
}

TEST_F (InsertEffectPanel, ResetInChineseShowsTheChineseTextsOnBothPages)
{
    auto resetImage = [this] { return snapshot (panel().resetButton()); };
    // Taken before the locale changes, as the reference for both pages.
    const auto english = resetImage();
    translations().setLocale (runtime::Locale { "zh", "CN" });
    for (const bool micPage : { true, false })
    {
        show (micPage, micPage ? 0 : 3);
        const auto chinese = resetImage();
        bool differs = false;
        for (int y = 0; y < chinese.getHeight() && ! differs; ++y)
            for (int x = 0; x < chinese.getWidth() && ! differs; ++x)
                differs = chinese.getPixelAt (x, y) != english.getPixelAt (x, y);
        EXPECT_TRUE (differs) << "the button reads the current language at paint time";

        tap (panel().resetButton());
        ASSERT_TRUE (pumpUntil ([this] { return panel().resetDialog() != nullptr; }));
        EXPECT_EQ (tr ("Reset"), juce::String (juce::CharPointer_UTF8 ("\xe9\x87\x8d\xe7\xbd\xae")));
        EXPECT_EQ (tr (panel().resetDialog()->getMessage().toStdString()),
                   juce::String (juce::CharPointer_UTF8 ("\xe6\xad\xa4\xe6\x93\x8d\xe4\xbd\x9c\xe5\xb0\x86\xe9\x87\x8d\xe7\xbd\xae"
                                                         "MIRAVEL DECK II,\xe6\x98\xaf\xe5\x90\xa6\xe7\xa1\xae\xe8\xae\xa4\xe7\xbb\xa7\xe7\xbb\xad?")));
        savePng (snapshot (host()), "insert_effect", micPage ? "reset_dialog_mic_zh" : "reset_dialog_line_zh");
        // The mark comes after the dialog opened, so this covers the cancel tap alone. Closing the
        // dialog also clears the way for the next page.
        const auto from = mark();
        tapDialog (&MyDialog::Layout::cancelButton);
        EXPECT_EQ (writesSince (from), std::vector<std::string> {});
    }
}
} // namespace
