// Firmware files from bytes and from paths: the header as read, the sections taken, and the
// files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "QZFirmware.h"
#include "firmware_file.h"
#include "firmware_files.h"
#include "recording_output.h"

using namespace firmware_testing;
namespace fw = qz::firmware;

namespace
{
// Overwrites four bytes in place, lowest first. The file must already reach to offset + 4, as
// nothing is grown or checked here.
void putLe32 (Bytes& file, std::size_t offset, std::uint32_t value)
{
    const auto b = testing_support::le32 (value);
    std::copy (b.begin(), b.end(), file.begin() + static_cast<std::ptrdiff_t> (offset));
}

// A folder that lives as long as the object. The process id in its name keeps test programs
// running side by side apart, but two objects alive in one process would share the folder.
class TempDir
{
public:
    TempDir() : path (std::filesystem::temp_directory_path() / ("qz_firmware_" + std::to_string (::getpid())))
    {
        std::filesystem::create_directories (path);
    }
    ~TempDir() { std::filesystem::remove_all (path); }

    std::string write (const std::string& name, const Bytes& bytes) const
    {
        const auto file = path / name;
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before its path is handed out.
        std::ofstream (file, std::ios::binary).write (reinterpret_cast<const char*> (bytes.data()),
                                                      static_cast<std::streamsize> (bytes.size()));
        return file.string();
    }

    std::filesystem::path path;
};
} // namespace

TEST (FirmwareFile, TheHeaderIsReadFieldByFieldAndShortFieldsReadAsZero)
{
    // Each byte holds its own position, so a value read back tells where it came from: 0x26252423
    // is positions 35 to 38, lowest first.
    Bytes file (56);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t> (i);
    // Position 34 counts the sections, and zero announces no table behind the header.
    file[34] = 0;
    const auto h = fw::readFirmwareHeader (file);
    EXPECT_EQ (h.number0, 0x03020100u);
    EXPECT_EQ (h.number4, 0x0504u);
    EXPECT_EQ (h.number8, 0x0B0A0908u);
    EXPECT_EQ (h.identity[0], 12);
    EXPECT_EQ (h.number35, 0x26252423u);
    EXPECT_EQ (h.byte39, 39);
    EXPECT_EQ (h.raw40[15], 55);

    // Positions 0 to 36 remain. The number at 35 needs 35 to 38, so it reads as 0 and not as the
    // two bytes still there.
    const auto partial = fw::readFirmwareHeader (std::span (file).first (37));
    EXPECT_EQ (partial.number35, 0u);   // the file cannot supply it whole
    EXPECT_EQ (partial.byte33, 33);
    EXPECT_EQ (partial.raw40[0], 0);
}

TEST (FirmwareFile, TheLastEntryOfATypeCountsAndUnknownTypesAreSkipped)
{
    // Type 0 comes twice, and its second entry must win. Type 7 has no slot and must not disturb
    // the entries after it.
    const auto file = makeFile ({ { 0, { 0x11 } }, { 7, { 0x77 } }, { 0, { 0xAB, 0xCD } }, { 16, { 0x10 } } });
    const auto parsed = fw::parseFirmwareFile (file);
    ASSERT_TRUE (std::holds_alternative<fw::FirmwareImage> (parsed));
    const auto& image = std::get<fw::FirmwareImage> (parsed);
    EXPECT_EQ (image.sectionNibbles[static_cast<std::size_t> (fw::sectionSlot (0))], (Bytes { 0xA, 0xB, 0xC, 0xD }));
    EXPECT_EQ (image.sectionNibbles[static_cast<std::size_t> (fw::sectionSlot (16))], (Bytes { 0x1, 0x0 }));
    // An unknown type gives -1, so a slot must be checked before it is used as an index.
    EXPECT_EQ (fw::sectionSlot (7), -1);
}

TEST (FirmwareFile, MalformedFilesAreRefusedWithoutReadingOutsideThem)
{
    // The header takes 56 bytes, the one table entry 16 and the data 4, 76 in all. In the entry,
    // the offset stands at 8 and the size at 12.
    const auto good = makeFile ({ { 0, { 1, 2, 3, 4 } } });
    auto truncatedTable = good;
    truncatedTable.resize (60);                       // the count says 1, the entry is cut
    auto beyondEnd = good;
    putLe32 (beyondEnd, 56 + 12, 5);                  // one byte more than the data area holds
    auto hugeSize = good;
    putLe32 (hugeSize, 56 + 12, 0xFFFFFFFF);
    auto hugeOffset = good;
    // The data area starts at 72, and in 32 bits 72 + 0xFFFFFFF0 wraps round to 56, back inside
    // the file. Only a check that cannot wrap refuses this entry.
    putLe32 (hugeOffset, 56 + 8, 0xFFFFFFF0);
    auto manyEntries = good;
    // 255 entries would need 56 + 255 * 16 = 4136 bytes, and the file has 76.
    manyEntries[34] = 255;                            // a table far longer than the file
    // The count at 34 is readable and says 1, but the file ends before the 56 bytes of the header
    // do.
    Bytes headerOnly (40, 0);
    headerOnly[34] = 1;

    struct Case { const char* name; Bytes file; };
    for (const auto& c : { Case { "truncated table", truncatedTable }, Case { "section beyond the end", beyondEnd },
                           Case { "huge size", hugeSize }, Case { "huge offset", hugeOffset },
                           Case { "255 entries", manyEntries }, Case { "truncated header", headerOnly } })
    {
        SCOPED_TRACE (c.name);
        // An exact copy on the heap, so that a read past its end is caught by the sanitizers.
        const auto exact = std::make_unique<std::uint8_t[]> (c.file.size());
        std::copy (c.file.begin(), c.file.end(), exact.get());
        const auto parsed = fw::parseFirmwareFile (std::span<const std::uint8_t> (exact.get(), c.file.size()));
        ASSERT_TRUE (std::holds_alternative<fw::FileError> (parsed));
        EXPECT_EQ (std::get<fw::FileError> (parsed), fw::FileError::sectionOutsideFile);
    }
}

TEST (FirmwareFile, OnlyRegularFilesAreRead)
{
    TempDir dir;
    const auto fifo = (dir.path / "fifo").string();
    // Opening a fifo for reading normally waits for a writer, and none comes here. The case
    // therefore also shows that the start does not hang.
    ASSERT_EQ (::mkfifo (fifo.c_str(), 0600), 0);

    struct Case { const char* name; std::string path; std::int32_t result; };
    const auto good = dir.write ("good.bin", makeFile ({ { 0, { 1, 2 } } }));
    auto cut = makeFile ({ { 0, { 1, 2 } } });
    cut.pop_back();   // the section's last byte is missing
    const auto outside = dir.write ("outside.bin", cut);
    for (const auto& c : { Case { "regular", good, 0 }, Case { "missing", (dir.path / "none").string(), -2 },
                           Case { "empty path", "", -2 }, Case { "folder", dir.path.string(), -2 },
                           Case { "fifo", fifo, -2 }, Case { "device", "/dev/null", -2 },
                           Case { "section outside", outside, -3 } })
    {
        SCOPED_TRACE (c.name);
        juce::CriticalSection lock;
        QZFirmware firmware { lock };
        RecordingOutput output;
        EXPECT_EQ (firmware.startUpdate (c.path, &output), c.result);
        // A refused file leaves the updater idle, while an accepted one puts it into probing
        // before any timer step.
        EXPECT_EQ (firmware.getState(), c.result == 0 ? QZFirmware::probing : QZFirmware::idle);
    }
}
