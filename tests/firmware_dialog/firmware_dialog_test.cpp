// The firmware update dialog on the connected console: which chosen files it takes, the toasts,
// "Update" (the restart request to the mixer and the path handed to the connect screen), closing.
#include "connected_console.h"
#include "firmware_files.h"
#include "pages/setting/firmware_update.h"
#include "resource/messages.h"
#include "widgets/toasat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace
{
using namespace std::chrono_literals;
using testing_support::pumpFor;
using testing_support::pumpUntil;

constexpr const char* notCompatible = "The firmware file is not compatible with your device. ";
constexpr const char* checkTheFile = "Please check the file you want to update and try again. ";

class FirmwareDialog : public testing_support::ConnectedConsole
{
protected:
    void SetUp() override
    {
        ConnectedConsole::SetUp();
        // createTempFile only returns an unused name, so the directory still has to be created
        // under it.
        folder = juce::File::createTempFile ("firmware-dialog");
        folder.createDirectory();
        dialog = FirmwareUpdate::show (page);
        ASSERT_NE (dialog, nullptr);
        // the picker answers with the file the test gives, after the loading dialog showed
        dialog->chooseFirmwareFile = [this] (firmware_file::Chosen chosen) {
            // Counted before the answer is posted, while the loading dialog is still up: 2 means
            // the firmware dialog plus the loading dialog.
            routesWhilePicking = host().routeCount();
            // Posting the answer lets the click handler return first, as with a picker that
            // answers later. The file is copied at this point, so changing nextChoice afterwards
            // does not alter an answer under way.
            juce::MessageManager::callAsync ([chosen, file = nextChoice] { chosen (file); });
        };
    }

    // Runs after every test, including those that never made locked.bin; chmod then just fails and
    // its result is ignored.
    void TearDown() override
    {
        ::chmod (folder.getChildFile ("locked.bin").getFullPathName().toRawUTF8(), 0600);
        folder.deleteRecursively();
        ConnectedConsole::TearDown();
    }

    juce::File write (const juce::String& name, const testing_support::Bytes& bytes) const
    {
        const auto file = folder.getChildFile (name);
        // An existing file of that name is replaced. With zero bytes JUCE deletes the file instead
        // of leaving an empty one.
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    static testing_support::Bytes firmwareImage()
    {
        return firmware_testing::makeFile ({ { 0, testing_support::Bytes (96, 0x5a) } });
    }

    // The file button with `file` as the picker's answer; waits until the loading dialog closed.
    void choose (const juce::File& file)
    {
        // Both values must be set before the click: the picker copies nextChoice during it, and
        // freshToast() counts only toasts that are no older than startedAt.
        nextChoice = file;
        startedAt = juce::Time::getMillisecondCounterHiRes();
        clickOn (dialog->fileButton());
        // The count is 2 once the click returns, so this waits for the posted answer to be
        // handled. A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE (pumpUntil ([&] { return host().routeCount() == 1; }));
    }

    void clickOn (juce::Component& c) { window->click (c, c.getLocalBounds().getCentre().toFloat()); }

    // The toast shown since the last choose or click, or an empty text.
    juce::String freshToast() const
    {
        const auto* toast = Toast::current();
        const auto since = juce::Time::getMillisecondCounterHiRes() - startedAt;
        // Compares ages: 200 ms after startedAt, a toast shown 150 ms ago counts, while one shown
        // 900 ms ago is left over from an earlier step and gives an empty text.
        return toast != nullptr && toast->elapsedMs() <= since ? toast->getMessage() : juce::String();
    }

    size_t jumpRequests (size_t from)
    {
        const auto writes = writesSince (from);
        // rfind with position 0 can match only at the start, so this is a prefix test and whatever
        // follows the command in the line is ignored.
        return (size_t) std::count_if (writes.begin(), writes.end(), [] (const std::string& w) { return w.rfind ("0x00030013", 0) == 0; });
    }

    juce::File folder, nextChoice;
    // Not owned here, and left dangling once a closed dialog is destroyed. Tests that look at it
    // after closing hold a SafePointer or reset this to null.
    FirmwareUpdate* dialog = nullptr;
    size_t routesWhilePicking = 0;
    double startedAt = 0;
};

TEST_F (FirmwareDialog, TakesOnlyABinFileWithTheMarkerAndShowsItsPath)
{
    const auto image = firmwareImage();
    const auto good = write ("deck.bin", image);
    const auto plain = write ("bin", image);
    const auto locked = write ("locked.bin", image);
    ::chmod (locked.getFullPathName().toRawUTF8(), 0);
    const auto directory = folder.getChildFile ("x.bin");
    directory.createDirectory();
    // larger than any firmware image, the marker in its head (sparse: nothing is written)
    const auto large = write ("large.bin", image);
    // truncate also lengthens a file: the image stays at the front and the size ends one byte over
    // the limit, the smallest size that is too large.
    ASSERT_EQ (::truncate (large.getFullPathName().toRawUTF8(), firmware_file::maxFileSize + 1), 0);

    struct Case
    {
        const char* what;
        juce::File file;
        bool accepted;
    };
    // The order matters because one dialog goes through all cases. A good file comes before the
    // first refusal and again before the cancel, so both must clear a path that was really shown.
    // A default juce::File stands for a cancelled picker.
    std::vector<Case> cases {
        { "a .bin file with the marker", good, true },
        { "the upper-case .BIN", write ("deck.BIN", image), false },
        { "a 17-byte .bin", write ("short.bin", testing_support::Bytes (image.begin(), image.begin() + 17)), false },
        { "named plainly bin", plain, true },
        { "a .bin without the marker", write ("other.bin", testing_support::Bytes (64, 0)), false },
        { "a folder named x.bin", directory, false },
        { "larger than 64 MiB", large, false },
        { "a good one again", good, true },
        { "cancelled after a good choice", juce::File(), false },
    };
    // Inserted at index 1, directly after a good file, so this refusal too has a shown path to
    // clear.
    if (! locked.hasReadAccess()) // root reads it anyway
        cases.insert (cases.begin() + 1, { "an unreadable file", locked, false });

    for (const auto& c : cases)
    {
        choose (c.file);
        EXPECT_EQ (routesWhilePicking, 2u) << c.what << ": the loading dialog over the dialog while picking";
        EXPECT_EQ (host().topRoute(), dialog) << c.what << ": the loading dialog closed";
        const auto shown = c.accepted ? c.file.getFullPathName() : juce::String();
        EXPECT_EQ (dialog->chosenPath(), shown) << c.what;
        EXPECT_EQ (dialog->pathBox().getText(), shown) << c.what;
        // Separates three outcomes: accepted shows the path and no toast, refused shows no path
        // and a toast, cancelled shows neither.
        const bool refused = ! c.accepted && c.file != juce::File();
        EXPECT_EQ (freshToast(), refused ? tr (notCompatible) : juce::String()) << c.what;
    }
}

TEST_F (FirmwareDialog, UpdateWithoutAFileShowsTheToastAndTheDialogStays)
{
    const auto from = mark();
    // Set by hand because this test does not go through choose().
    startedAt = juce::Time::getMillisecondCounterHiRes();
    clickOn (dialog->updateButton());
    EXPECT_EQ (freshToast(), tr (checkTheFile));
    EXPECT_EQ (host().topRoute(), dialog);
    EXPECT_EQ (jumpRequests (from), 0u);
}

TEST_F (FirmwareDialog, UpdateAsksTheMixerToRestartInItsUpdaterAndHandsThePathOn)
{
    const auto good = write ("deck.bin", firmwareImage());
    choose (good);
    ASSERT_EQ (dialog->chosenPath(), good.getFullPathName());

    const auto from = mark();
    // Turns null when the dialog is deleted, which the raw pointer cannot show.
    const juce::Component::SafePointer<FirmwareUpdate> shown (dialog);
    clickOn (dialog->updateButton());
    EXPECT_EQ (host().routeCount(), 0u) << "the dialog closed";
    const auto writesFrom = [&] {
        std::vector<std::string> writes;
        const auto all = deck->received();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].tag == 18)
                writes.push_back (testing_support::writeLine (all[i]));
        return writes;
    };
    ASSERT_TRUE (pumpUntil ([&] { return ! writesFrom().empty(); }));
    // The wait above ends at the first write; this extra time lets a second, unwanted one arrive
    // before the exact comparison.
    pumpFor (100ms);
    const auto writes = writesFrom();
    EXPECT_EQ (writes, std::vector<std::string> { "0x00030013 -" });
    EXPECT_EQ (page->pendingFirmwarePath(), good.getFullPathName());
    pumpFor (20ms);
    EXPECT_EQ (shown.getComponent(), nullptr);
}

TEST_F (FirmwareDialog, AFileThatChangedSinceItWasChosenIsRefusedAtUpdate)
{
    const auto good = write ("deck.bin", firmwareImage());
    choose (good);
    ASSERT_EQ (dialog->chosenPath(), good.getFullPathName());
    // The path stays the same and only the content changes, so the dialog can notice it only by
    // reading the file again when Update is clicked.
    good.replaceWithText ("overwritten");

    const auto from = mark();
    startedAt = juce::Time::getMillisecondCounterHiRes();
    clickOn (dialog->updateButton());
    EXPECT_EQ (freshToast(), tr (notCompatible));
    EXPECT_EQ (dialog->chosenPath(), "");
    EXPECT_EQ (dialog->pathBox().getText(), "");
    EXPECT_EQ (host().topRoute(), dialog);
    EXPECT_EQ (jumpRequests (from), 0u);
    // Gives a path handed on by a later message time to show up before the check.
    pumpFor (100ms);
    EXPECT_FALSE (page->pendingFirmwarePath().has_value());
}

TEST_F (FirmwareDialog, TheCloseButtonATapOutsideAndEscapeCloseItSendingNothing)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        { "close button", [this] { clickOn (dialog->closeButton()); } },
        { "tap outside", [this] { window->click (host(), { 2, 2 }); } },
        { "Escape", [this] { window->pressKey (juce::KeyPress::escapeKey); } },
    };
    for (const auto& c : cases)
    {
        // The first round uses the dialog from SetUp; each later one opens its own, as the pointer
        // is reset at the end of every round.
        if (dialog == nullptr)
            dialog = FirmwareUpdate::show (page);
        ASSERT_NE (dialog, nullptr);
        const auto from = mark();
        // Key presses go to the focused component, so Escape needs the focus inside the dialog.
        dialog->grabKeyboardFocus();
        c.act();
        EXPECT_EQ (host().routeCount(), 0u) << c.what;
        EXPECT_TRUE (writesSince (from).empty()) << c.what;
        dialog = nullptr;
    }
}

TEST_F (FirmwareDialog, APickThatEndsAfterTheMixerWasLostLeavesTheClosedDialogAlone)
{
    firmware_file::Chosen chosen;
    // Keeps the callback instead of answering, so the pick stays open until the test calls it
    // after the mixer is gone.
    dialog->chooseFirmwareFile = [&] (firmware_file::Chosen c) { chosen = std::move (c); };
    clickOn (dialog->fileButton());
    ASSERT_TRUE (chosen != nullptr);
    ASSERT_EQ (host().routeCount(), 2u);

    const juce::Component::SafePointer<FirmwareUpdate> shown (dialog);
    deck->unplug();
    ASSERT_TRUE (pumpUntil ([&] { return page->status() == ConnectionStatus::notConnected; }));
    EXPECT_EQ (host().routeCount(), 0u);
    startedAt = juce::Time::getMillisecondCounterHiRes();
    // The file is a valid image, so an empty path afterwards comes from the dialog being closed
    // and not from a refusal.
    chosen (write ("late.bin", firmwareImage()));
    EXPECT_EQ (freshToast(), "");
    if (shown != nullptr) // it is destroyed a moment after it closed
    {
        EXPECT_EQ (shown->chosenPath(), "");
    }
    pumpFor (50ms);
    EXPECT_EQ (shown.getComponent(), nullptr);
    deck->plug();
    ASSERT_TRUE (pumpUntil ([&] { return page->status() == ConnectionStatus::connected; }));
}

TEST_F (FirmwareDialog, SnapshotsInBothLanguages)
{
    choose (write ("deck.bin", firmwareImage()));
    for (const auto& [locale, name] : { std::pair { runtime::Locale { "en", "US" }, "firmware_dialog_en" },
                                        std::pair { runtime::Locale { "zh", "CN" }, "firmware_dialog_zh" } })
    {
        translations().setLocale (locale);
        dialog->repaint();
        const auto shot = testing_support::snapshot (host());
        testing_support::savePng (shot, "firmware_dialog", name);
        const auto panel = dialog->getBoundsInParent(); // the dialog fills the host
        EXPECT_TRUE (testing_support::hasColourNear (shot, panel, juce::Colour (0xFF272829), 2));
        EXPECT_TRUE (testing_support::hasColourNear (shot, dialog->updateButton().getBounds(), juce::Colour (0xFFF5F7FA), 40));
    }
    // The loop ends on Chinese, and its EXPECT checks do not return early, so the language is
    // always put back here.
    translations().setLocale (runtime::Locale { "en", "US" });
}
} // namespace
