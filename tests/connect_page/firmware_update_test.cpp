// The firmware screen's update: the loading dialog, the file checks and their toasts, the start.
#include "connect_page_fixture.h"

#include "resource/messages.h"
#include "widgets/toasat.h"

#include <sys/stat.h>
#include <unistd.h>

namespace connect_page_test
{
namespace
{
juce::File firmwareFile (const juce::String& name, const std::string& head)
{
    // The text is the whole content of the file, and a file of that name left by an earlier run is
    // replaced.
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    file.replaceWithData (head.data(), head.size());
    return file;
}

juce::File folder (const juce::String& name)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    // A leftover of the same name goes first, so the folder is empty.
    dir.deleteRecursively();
    dir.createDirectory();
    return dir;
}

// A file with the marker, larger than any firmware image (sparse: nothing more is written).
juce::File larger (const juce::String& name, const std::string& head)
{
    const auto file = firmwareFile (name, head);
    // One byte past the limit is the smallest size that must be refused. The marker at the front
    // is intact, so only the size can be the reason.
    EXPECT_EQ (::truncate (file.getFullPathName().toRawUTF8(), firmware_file::maxFileSize + 1), 0);
    return file;
}

// A firmware file that cannot be read (for a user other than root).
juce::File unreadable (const juce::String& name)
{
    const auto file = firmwareFile (name, "123456789012ZKR-58 and the rest");
    file.setReadOnly (true);
    ::chmod (file.getFullPathName().toRawUTF8(), 0);
    return file;
}
} // namespace

// Runs updateFirmware once per case with a stub in place of the file picker, and checks the
// reported answer, the toast and that no loading dialog is left.
TEST_F (ConnectPageTest, UpdateFirmwareChecksTheChosenFileAndClosesItsLoadingDialogOnEveryPath)
{
    plugDeck (deck::DeckMode::updater);
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connectedFirmware));
    const std::string marked = "123456789012ZKR-58 and the rest";
    struct Case
    {
        juce::File file;
        bool accepted;
        const char* toast; // the toast's key, or none
    };
    // The name is judged before the content: deck.BIN has the marker but an ending in the wrong
    // case and gets the first toast, while the folder x.bin passes by name and gets the second.
    // The text in short.bin is 17 characters long, one short of completing the ZKR-58 that starts
    // at offset 12. Cancelling hands over an empty File and counts as accepted.
    std::vector<Case> cases {
        { juce::File(), true, nullptr }, // cancelled
        { firmwareFile ("deck.BIN", marked), false, "Please check the file you want to update and try again. " },
        { firmwareFile ("deck", marked), false, "Please check the file you want to update and try again. " },
        { firmwareFile ("short.bin", "123456789012ZKR-5"), false, "The firmware file is not compatible with your device. " },
        { juce::File::getSpecialLocation (juce::File::tempDirectory), false, "Please check the file you want to update and try again. " },
        { folder ("x.bin"), false, "The firmware file is not compatible with your device. " },
        { larger ("large.bin", marked), false, "The firmware file is not compatible with your device. " },
        { firmwareFile ("deck.bin", marked), true, nullptr },
    };
    // Inserted before the last case, so that every refusal is tried before deck.bin starts an
    // update.
    if (const auto locked = unreadable ("locked.bin"); ! locked.hasReadAccess()) // root reads it anyway
        cases.insert (cases.end() - 1, { locked, false, "The firmware file is not compatible with your device. " });
    for (const auto& c : cases)
    {
        page->chooseFirmwareFile = [&] (std::function<void (const juce::File&)> chosen) {
            EXPECT_EQ (host.routeCount(), 1u) << "the loading dialog shows while the file is chosen";
            // The answer comes from a later turn of the loop, after updateFirmware has returned.
            // The lambda holds copies because the stub's own argument is gone by then.
            juce::MessageManager::callAsync ([chosen, file = c.file] { chosen (file); });
        };
        std::optional<bool> result;
        page->updateFirmware ([&] (bool accepted) { result = accepted; });
        ASSERT_TRUE (pumpUntil ([&] { return result.has_value(); })) << c.file.getFileName();
        EXPECT_EQ (*result, c.accepted) << c.file.getFileName();
        // A refusal leaves the loading dialog to the caller, so the test pops it here. On an
        // accepted or cancelled choice updateFirmware must have closed it itself, as the count
        // below checks.
        if (c.toast != nullptr)
        {
            ASSERT_NE (Toast::current(), nullptr) << c.file.getFileName();
            EXPECT_EQ (Toast::current()->getMessage(), tr (c.toast));
            host.pop(); // what the Update button does with a refused file
        }
        EXPECT_EQ (host.routeCount(), 0u) << c.file.getFileName();
    }
    EXPECT_EQ (console.countStartingWith ("startUpdateFirmware " + juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                                       .getChildFile ("deck.bin").getFullPathName()),
               1);
}

TEST_F (ConnectPageTest, TheUpdateButtonClosesTheLoadingDialogOfARefusedFile)
{
    plugDeck (deck::DeckMode::updater);
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connectedFirmware));
    ASSERT_TRUE (page->firmwareScreen().onUpdatePressed != nullptr);
    for (const bool answersAtOnce : { false, true }) // a picker may report before it returns
    {
        page->chooseFirmwareFile = [answersAtOnce] (firmware_file::Chosen chosen) {
            if (answersAtOnce)
                chosen (juce::File ("/nowhere/deck.BIN"));
            else
                juce::MessageManager::callAsync ([chosen] { chosen (juce::File ("/nowhere/deck.BIN")); });
        };
        page->firmwareScreen().onUpdatePressed();
        // With an immediate answer the refusal is handled inside onUpdatePressed, so the dialog is
        // already gone; with a queued one it stays open until the loop runs.
        EXPECT_EQ (host.routeCount(), answersAtOnce ? 0u : 1u);
        EXPECT_TRUE (pumpUntil ([&] { return host.routeCount() == 0 && Toast::current() != nullptr; })) << answersAtOnce;
    }
}
} // namespace connect_page_test

namespace connect_page_test
{
TEST_F (ConnectPageTest, APickThatEndsAfterTheMixerWasLostChangesNothing)
{
    auto& deck = plugDeck (deck::DeckMode::updater);
    ASSERT_TRUE (waitForStatus (ConnectionStatus::connectedFirmware));
    firmware_file::Chosen chosen;
    // Keeps the callback instead of calling it, like a picker that stays open while the mixer goes
    // away.
    page->chooseFirmwareFile = [&] (firmware_file::Chosen c) { chosen = std::move (c); };
    bool finished = false;
    page->updateFirmware ([&] (bool) { finished = true; });
    ASSERT_TRUE (chosen != nullptr);
    ASSERT_EQ (host.routeCount(), 1u);

    deck.unplug();
    ASSERT_TRUE (waitForStatus (ConnectionStatus::notConnected));
    EXPECT_EQ (host.routeCount(), 0u);
    // The file carries the marker, so if nothing starts, it is because the mixer is gone and not
    // because of the file.
    chosen (writeFirmwareFile ("late.bin"));
    pumpFor (100ms);
    // The callback is not called at all, not even with false.
    EXPECT_FALSE (finished);
    EXPECT_EQ (Toast::current(), nullptr);
    EXPECT_EQ (console.countStartingWith ("startUpdateFirmware "), 0);
}
} // namespace connect_page_test
