// The file picker as a user meets it: inside the main window, the keyboard focus in its file box,
// a typed path and Return choosing it, Cancel reporting no file, and where it opens.
#include <gtest/gtest.h>

#include <optional>

#include "message_loop.h"
#include "resource/messages.h"
#include "runtime/overlay_host.h"
#include "ui_driver.h"
#include "utils/navigator_key.h"
#include "widgets/file_picker_dialog.h"
#include "widgets/file_picker_look.h"

namespace
{
using testing_support::pumpFor;
using testing_support::pumpUntil;
using namespace std::chrono_literals;

// Gives each test a HOME of its own and a host in a real window. A test calls open(), acts through
// the window's clicks and keys, then waits in reported() until the picker's callback has filled
// the result.
class FilePickerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // a home folder of the test's own, with a folder of firmware files in it
        previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        // createTempFile only picks an unused name, so the folder itself has to be made on the
        // next line.
        home = juce::File::createTempFile ("picker-home");
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        files = home.getChildFile ("firmware");
        files.createDirectory();
        files.getChildFile ("deck.bin").replaceWithText ("image");
        files.getChildFile ("notes.txt").replaceWithText ("text");

        host.setSize (1107, 843);
        navigatorKey().attach (&host);
        window = std::make_unique<testing_support::TestWindow> (host);
        // Typed keys go to the focused component, so without the focus the tests could not reach
        // the file box.
        ASSERT_TRUE (window->takeFocus());
    }

    void TearDown() override
    {
        // Pickers are closed while their window still stands, and the short pump lets messages
        // already posted run before the window goes.
        host.popAll();
        pumpFor (20ms);
        window = nullptr;
        // The host is destroyed with the fixture, so it is detached here and not left behind for
        // the next test.
        navigatorKey().attach (nullptr);
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    // Opens a picker whose choice lands in `result` (a default File for a cancel).
    FilePickerDialog& open()
    {
        // Cleared for each picker, so that reported() waits for this one and does not see the
        // choice of an earlier one.
        result.reset();
        auto* picker = FilePickerDialog::show ({ "Choose a file", "*.bin" }, nullptr, [this] (const juce::File& f) {
            EXPECT_FALSE (result.has_value()) << "reported once";
            result = f;
        });
        EXPECT_NE (picker, nullptr);
        pumpFor (50ms);
        return *picker;
    }

    // Return and Escape reach the file box's handlers a moment later (posted by the editor).
    bool reported() { return pumpUntil ([this] { return result.has_value(); }, 2s); }

    // The names the folder view lists, once it has read its folder.
    static juce::StringArray listed (FilePickerDialog& picker)
    {
        // The folder is read in the background, so the list is complete only when loading has
        // ended. Tests also call this just for that wait and drop the names.
        auto& contents = picker.browser().getDisplayComponent()->directoryContentsList;
        EXPECT_TRUE (pumpUntil ([&] { return ! contents.isStillLoading(); }));
        juce::StringArray names;
        for (int i = 0; i < contents.getNumFiles(); ++i)
            names.add (contents.getFile (i).getFileName());
        return names;
    }

    juce::String previousHome;
    juce::File home, files;
    // Declared before the window that shows it, so that the window is destroyed first.
    runtime::OverlayHost host;
    std::unique_ptr<testing_support::TestWindow> window;
    // Empty until a picker reports. A cancel stores a default File, which keeps "cancelled" apart
    // from "nothing reported yet".
    std::optional<juce::File> result;
};

TEST_F (FilePickerTest, OpensInsideTheWindowWithTheFocusInItsFileBox)
{
    auto& picker = open();
    EXPECT_EQ (host.topRoute(), &picker);
    EXPECT_EQ (picker.getPeer(), host.getPeer()) << "no window of its own";
    // The false asks about the box itself, so focus in a child of it would not count.
    EXPECT_TRUE (picker.fileBox().hasKeyboardFocus (false));
    EXPECT_EQ (picker.fileBox().getComponentID(), "picker.file");
    EXPECT_EQ (picker.openButton().getComponentID(), "picker.open");
    EXPECT_EQ (picker.cancelButton().getComponentID(), "picker.cancel");
    EXPECT_EQ (picker.getTitle(), "Choose a file");
}

TEST_F (FilePickerTest, ThePathBoxListOpensInsideTheWindow)
{
    auto& picker = open();
    listed (picker);
    juce::ComboBox* pathBox = nullptr;
    // The path box is found by its type among the browser's direct children.
    for (auto* child : picker.browser().getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            pathBox = box;
    ASSERT_NE (pathBox, nullptr);
    // Counted before the click, since a list opened as a desktop window of its own would raise the
    // number by one.
    const auto windows = juce::Desktop::getInstance().getNumComponents();
    // the arrow at its right end opens the list (its text can be edited)
    window->click (*pathBox, { (float) pathBox->getWidth() - 12, (float) pathBox->getHeight() / 2 });
    // The open list is a modal component, so a modal count above zero shows that it has come up.
    ASSERT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }, 2s));
    // The menu may be deleted once it is dismissed. The safe pointer then turns null, which the
    // last wait accepts as closed.
    const juce::Component::SafePointer<juce::Component> menu (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows) << "no window of its own";
    EXPECT_EQ (menu->getPeer(), host.getPeer());
    pumpFor (100ms);
    testing_support::savePng (testing_support::snapshot (*host.getTopLevelComponent()), "file_picker", "picker_path_list");
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (pumpUntil ([&] { return menu == nullptr || ! menu->isShowing(); }, 2s));
}

TEST_F (FilePickerTest, ATypedPathAndReturnChooseTheFileAsOpenDoes)
{
    const auto chosen = files.getChildFile ("deck.bin");
    struct Case
    {
        const char* what;
        juce::String typed;
        bool byOpenButton;
    };
    // All three cases name the same file. The one starting with ~ works because SetUp points HOME
    // at the test's folder.
    const Case cases[] = {
        { "absolute path, Return", chosen.getFullPathName(), false },
        { "home path, Return", "~/firmware/deck.bin", false },
        { "absolute path, Open", chosen.getFullPathName(), true },
    };
    for (const auto& c : cases)
    {
        auto& picker = open();
        window->type (c.typed);
        pumpFor (50ms); // the box tells of its new text a moment later
        // An exact match also shows that nothing else was left in the box around the typed text.
        EXPECT_EQ (picker.fileBox().getText(), c.typed) << c.what;
        if (c.byOpenButton)
            window->click (picker.openButton(), picker.openButton().getLocalBounds().getCentre().toFloat());
        else
            window->pressKey (juce::KeyPress::returnKey);
        ASSERT_TRUE (reported()) << c.what;
        EXPECT_EQ (*result, chosen) << c.what;
        // The picker must have left the host by the time its result is in, so the next turn starts
        // with no route open.
        EXPECT_EQ (host.routeCount(), 0u) << c.what;
    }

    // A name relative to the folder shown (it now opens in the last folder used).
    open();
    window->type ("deck.bin");
    window->pressKey (juce::KeyPress::returnKey);
    ASSERT_TRUE (reported());
    EXPECT_EQ (*result, chosen);
}

TEST_F (FilePickerTest, ATypedFolderOpensItAndAMissingNameChangesNothing)
{
    auto& picker = open();
    window->type (files.getFullPathName());
    window->pressKey (juce::KeyPress::returnKey);
    // Return on a folder moves the browser there, reports nothing and empties the box for the next
    // name.
    EXPECT_TRUE (pumpUntil ([&] { return picker.browser().getRoot() == files; }));
    EXPECT_FALSE (result.has_value());
    EXPECT_TRUE (picker.fileBox().isEmpty());

    window->type ("missing.bin");
    pumpFor (50ms);
    // A name that does not exist disables Open. Return and a click are both tried anyway, and
    // neither may report or close the picker.
    EXPECT_FALSE (picker.openButton().isEnabled());
    window->pressKey (juce::KeyPress::returnKey);
    window->click (picker.openButton(), picker.openButton().getLocalBounds().getCentre().toFloat());
    // That nothing happens can only be seen by waiting, so a late report gets time to arrive.
    pumpFor (300ms);
    EXPECT_FALSE (result.has_value());
    EXPECT_EQ (host.topRoute(), &picker);
}

TEST_F (FilePickerTest, CancelEscapeAndATapOutsideReportNoFile)
{
    // Each entry is one way out of the picker. The tap at 5, 5 lands in the host's corner, outside
    // the card.
    const struct
    {
        const char* what;
        std::function<void (FilePickerDialog&)> act;
    } cases[] = {
        { "Cancel", [this] (FilePickerDialog& p) { window->click (p.cancelButton(), p.cancelButton().getLocalBounds().getCentre().toFloat()); } },
        { "Escape", [this] (FilePickerDialog&) { window->pressKey (juce::KeyPress::escapeKey); } },
        { "tap outside", [this] (FilePickerDialog&) { window->click (host, { 5, 5 }); } },
    };
    for (const auto& c : cases)
    {
        auto& picker = open();
        // A name stands in the box before each way out, yet the reported file must still be the
        // default one.
        window->type ("deck.bin");
        c.act (picker);
        ASSERT_TRUE (reported()) << c.what;
        EXPECT_EQ (*result, juce::File()) << c.what;
        EXPECT_EQ (host.routeCount(), 0u) << c.what;
    }

    // Closed from elsewhere (a lost device closes every route): nothing is reported.
    open();
    host.popAll();
    // Gives a report that was posted late the chance to show up before the check.
    pumpFor (20ms);
    EXPECT_FALSE (result.has_value());
}

TEST_F (FilePickerTest, OpensAtHomeThenInTheLastFolderUsed)
{
    // The first picker of the run opens at home (a cancel uses no folder).
    auto& first = open();
    // If earlier tests in the same run chose a file, its folder went with their TearDown, and a
    // last folder that is gone also leads home.
    EXPECT_EQ (first.browser().getRoot(), home);
    EXPECT_TRUE (listed (first).contains ("firmware")) << listed (first).joinIntoString (", ");
    window->pressKey (juce::KeyPress::escapeKey);
    ASSERT_TRUE (reported());
    // This second picker stays open and takes the path typed next.
    EXPECT_EQ (open().browser().getRoot(), home);

    // The browser still shows home here, so it is the chosen file's folder that is remembered, not
    // the folder on show.
    window->type (files.getChildFile ("deck.bin").getFullPathName());
    window->pressKey (juce::KeyPress::returnKey);
    ASSERT_TRUE (reported());
    auto& again = open();
    EXPECT_EQ (again.browser().getRoot(), files);
    // the .bin files and the folders are listed, nothing else
    const auto names = listed (again);
    EXPECT_TRUE (names.contains ("deck.bin")) << names.joinIntoString (", ");
    EXPECT_FALSE (names.contains ("notes.txt"));
    // Closes this picker before its folder is deleted, so that the next one is opened afresh.
    window->pressKey (juce::KeyPress::escapeKey);
    ASSERT_TRUE (reported());

    // A last folder that is gone: home again.
    files.deleteRecursively();
    EXPECT_EQ (open().browser().getRoot(), home);
}

TEST_F (FilePickerTest, SnapshotsInBothLanguages)
{
    for (const auto& [locale, name, openText] : { std::tuple { runtime::Locale { "en", "US" }, "picker_en", "Open" },
                                                  std::tuple { runtime::Locale { "zh", "CN" }, "picker_zh", "打开" } })
    {
        // Set before the picker is opened, so that its texts are made in this language.
        translations().setLocale (locale);
        auto& picker = open();
        EXPECT_EQ (picker.openButton().getButtonText(), juce::String::fromUTF8 (openText));
        // Moves to the folder with the firmware file, so that the picture has an entry to show.
        // The next call waits until it is listed.
        picker.browser().setRoot (files);
        listed (picker);
        pumpFor (50ms);
        const auto shot = testing_support::snapshot (host);
        testing_support::savePng (shot, "file_picker", name);
        // The card is worked out from the host's bounds by the picker's own layout function, so
        // the strips checked below follow a change of layout.
        const auto card = FilePickerDialog::layoutFor (host.getLocalBounds()).card;
        // A strip 40 high near the card's top must hold the card colour almost exactly. The
        // title's colour gets a tolerance of 40, as the edges of letters blend into the card.
        EXPECT_TRUE (testing_support::hasColourNear (shot, card.reduced (4).withHeight (40), FilePickerLook::card(), 3));
        EXPECT_TRUE (testing_support::hasColourNear (shot, card.reduced (20).withHeight (40), FilePickerLook::text(), 40)) << "the title";
        window->pressKey (juce::KeyPress::escapeKey);
        ASSERT_TRUE (reported());
    }
    // The locale is not part of the fixture, so it is put back for the tests that follow.
    translations().setLocale (runtime::Locale { "en", "US" });
}
} // namespace
