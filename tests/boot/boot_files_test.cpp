// From a description file to packs: what each start result stands for, where data files may lie,
// and how the values reach the packs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "boot_files.h"
#include "boot_folder.h"

using library_testing::BootFolder;
using qz::boot::StartError;
using Packs = std::deque<QZBootPack>;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// Holds either the packs or the reason for refusing the start, never both; a caller has to check
// which before taking the packs out.
std::variant<Packs, StartError> load (const std::string& path, bool firmwareUpdateRunning = false)
{
    return qz::boot::loadBootPacks (path, firmwareUpdateRunning);
}

// Turns both outcomes into text, so that one comparison covers packs and errors and a failure
// prints readably. The wording must stay equal to that of packsText and errorText, which build the
// expected side.
std::string describe (const std::variant<Packs, StartError>& result)
{
    if (const auto* error = std::get_if<StartError> (&result))
        return "error " + std::to_string (static_cast<int> (*error));
    return std::to_string (std::get<Packs> (result).size()) + " packs";
}

std::string packsText (std::size_t n) { return std::to_string (n) + " packs"; }
std::string errorText (StartError e) { return "error " + std::to_string (static_cast<int> (e)); }
} // namespace

TEST (BootFiles, EachRefusedStartHasItsResult)
{
    // One folder serves all the cases and holds a file that exists and can be read. The cases that
    // point to it are thus refused for where it lies, not because it is missing. The "../" case
    // relies on both temporary folders having the same parent.
    BootFolder outside;
    outside.write ("secret.bin", { 7, 7, 7 });

    // FirmwareNum = 0 is refused even though it equals the number of Patch values, so matching
    // counts are not enough. The update cases fix the order of the checks: an empty file is passed
    // over first, then the first file with content meets the running update, before missing.bin is
    // looked at. With empty files alone the result is 0 packs, update or not.
    const struct
    {
        const char* what;
        std::string description;   // empty: no description file
        std::string expected;
        bool firmwareUpdateRunning = false;
    } cases[] {
        { "FirmwareNum 2 with one Patch value", "[General]\nFirmwareNum = 2\n[Firmware]\nPatch = /a.bin\n",
          errorText (StartError::wrongFileCount) },
        { "FirmwareNum 0", "[General]\nFirmwareNum = 0\n[Firmware]\n", errorText (StartError::wrongFileCount) },
        { "FirmwareNum -1", "[General]\nFirmwareNum = -1\n", errorText (StartError::wrongFileCount) },
        { "no FirmwareNum", "[Firmware]\nPatch = /a.bin\n", errorText (StartError::wrongFileCount) },
        { "no description file", "", errorText (StartError::descriptionUnreadable) },
        { "the second data file is missing", BootFolder::packs ({ "a.bin", "missing.bin" }),
          errorText (StartError::dataFileUnreadable) },
        { "a data file above the folder", BootFolder::packs ({ "a.bin", "../" + outside.path().filename().string() + "/secret.bin" }),
          errorText (StartError::dataFileUnreadable) },
        { "a link out of the folder", BootFolder::packs ({ "link.bin" }), errorText (StartError::dataFileUnreadable) },
        { "a Patch value without its separator", "[General]\nFirmwareNum = 1\n[Firmware]\nPatch = a.bin\n",
          errorText (StartError::dataFileUnreadable) },
        { "a data file that is a folder", BootFolder::packs ({ "sub" }), errorText (StartError::dataFileUnreadable) },
        { "a data file that is a FIFO", BootFolder::packs ({ "fifo.bin" }), errorText (StartError::dataFileUnreadable) },
        { "a data file too large for 16-bit block counts", BootFolder::packs ({ "huge.bin" }),
          errorText (StartError::dataFileUnreadable) },
        { "a firmware update running", BootFolder::packs ({ "empty.bin", "a.bin", "missing.bin" }),
          errorText (StartError::firmwareUpdateRunning), true },
        { "only empty files while an update runs", BootFolder::packs ({ "empty.bin" }), packsText (0), true },
        { "only empty files", BootFolder::packs ({ "empty.bin", "empty.bin" }), packsText (0) },
        { "empty files make no pack", BootFolder::packs ({ "empty.bin", "a.bin", "empty.bin", "b.bin" }), packsText (2) },
    };

    for (const auto& c : cases)
    {
        // A new folder for each case, so a boot.ini written for one case cannot be found by the
        // next, which matters for the case without a description.
        BootFolder folder;
        folder.write ("a.bin", { 1, 2, 3 });
        folder.write ("b.bin", Bytes (2000, 9));
        folder.write ("empty.bin", {});
        folder.write ("boot.inia.bin", { 1 });   // where "a.bin" without its separator would lead
        std::filesystem::create_directory (folder.path() / "sub");
        // The link's own name lies inside the folder and only its target is outside, so a check of
        // the path's text alone would let it through.
        std::filesystem::create_symlink (outside.path() / "secret.bin", folder.path() / "link.bin");
        // Opening a FIFO for reading normally blocks until a writer comes. None comes here, so a
        // loader that simply opened it would hang the test instead of failing it.
        ASSERT_EQ (::mkfifo ((folder.path() / "fifo.bin").c_str(), 0600), 0);
        // One byte above the limit, the smallest size that must be refused. resize_file sets the
        // length without the test having to build that much data in memory.
        std::filesystem::resize_file (folder.write ("huge.bin", {}), qz::boot::maxFileSize + 1);

        // Without a description the path names a boot.ini that was not written; otherwise
        // describe() writes the text and gives its path.
        const auto path = c.description.empty() ? (folder.path() / "boot.ini").string() : folder.describe (c.description);
        EXPECT_EQ (describe (load (path, c.firmwareUpdateRunning)), c.expected) << c.what;
    }
}

TEST (BootFiles, DescriptionsThatCannotBeReadAreRefused)
{
    BootFolder folder;
    // The description itself is a FIFO here, with no writer, so the refusal has to come without
    // waiting for data.
    ASSERT_EQ (::mkfifo ((folder.path() / "boot.ini").c_str(), 0600), 0);
    for (const auto& path : { std::string(), folder.path().string(), (folder.path() / "boot.ini").string() })
        EXPECT_EQ (describe (load (path)), errorText (StartError::descriptionUnreadable)) << path;
}

TEST (BootFiles, PacksTakeTheirValuesByPositionAndInFileOrder)
{
    BootFolder folder;
    folder.write ("one.bin", { 1, 2, 3 });
    // One byte more than a full block of 1024, which makes the two blocks expected below.
    folder.write ("deep/two.bin", Bytes (1025, 1));
    // Both Mark values stand in the second section, yet the first goes to pack 0 and the second to
    // pack 1, as each list is shared out from its start. The two Base values spell 31 with and
    // without the prefix.
    const auto path = folder.describe ("[General]\nFirmwareNum = 2\n"
                                       "[Firmware]\nPatch = /one.bin\nBase = 0x1F\nID = 300\n"
                                       "[Firmware2]\nPatch = /deep/two.bin\nBase = 1f\nID = 4\nMark = 5\nMark = 6\n");
    const auto result = load (path);
    // Must come before std::get, which throws when the variant holds the error.
    ASSERT_TRUE (std::holds_alternative<Packs> (result)) << describe (result);
    const auto& packs = std::get<Packs> (result);
    ASSERT_EQ (packs.size(), 2u);
    EXPECT_EQ (packs[0].id, 44);   // 300 in 8 bits
    EXPECT_EQ (packs[0].mark, 5);
    EXPECT_EQ (packs[0].base, 31u);
    EXPECT_EQ (packs[0].size, 3u);
    EXPECT_EQ (packs[1].id, 4);
    EXPECT_EQ (packs[1].mark, 6);
    EXPECT_EQ (packs[1].base, 31u);
    EXPECT_EQ (packs[1].blocks, 2);
}

TEST (BootFiles, ARelativeDescriptionPathIsTakenFromTheWorkingFolder)
{
    BootFolder folder;
    // A decoy of three bytes in the working folder. The file beside the description has two, so
    // the pack's size tells which one was read.
    folder.write ("a.bin", { 1, 2, 3 });
    folder.describe (BootFolder::packs ({ "a.bin" }), "sub/boot.ini");
    folder.write ("sub/a.bin", { 4, 5 });

    const auto earlier = std::filesystem::current_path();
    std::filesystem::current_path (folder.path());
    const auto result = load ("sub/boot.ini");
    // The working folder belongs to the whole process. It is put back before the first ASSERT,
    // since a failing one leaves the test at once and later tests would run in the wrong folder.
    std::filesystem::current_path (earlier);

    ASSERT_TRUE (std::holds_alternative<Packs> (result)) << describe (result);
    EXPECT_EQ (std::get<Packs> (result).front().size, 2u);   // sub/a.bin, beside the description
}

TEST (BootFiles, TheDataPathIsTheDescriptionsFolderAndThePatchValue)
{
    // The description's path is cut at its last slash and the Patch value is appended as it
    // stands. No separator is added, so "/x" and "b.bin" give "/xb.bin".
    EXPECT_EQ (qz::boot::dataFilePath ("/x/y/boot.ini", "/boot.bin"), "/x/y/boot.bin");
    EXPECT_EQ (qz::boot::dataFilePath ("/boot.ini", "/boot.bin"), "/boot.bin");
    EXPECT_EQ (qz::boot::dataFilePath ("/x/boot.ini", "b.bin"), "/xb.bin");
}
