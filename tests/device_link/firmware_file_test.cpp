// The firmware marker test on files, and starting an update.
#include "device_link_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace device_link_test;

namespace
{
// The marker overwrites filler bytes, so the size stays totalSize as long as offset plus marker
// length does not exceed it: 13 + 6 needs 19 bytes. Beyond that, replace would make the string
// longer.
std::string withMarkerAt (size_t offset, const std::string& marker, size_t totalSize)
{
    std::string bytes (totalSize, '\x01');
    bytes.replace (offset, marker.size(), marker);
    return bytes;
}

class FirmwareFiles : public ::testing::Test
{
protected:
    juce::File write (const juce::String& name, const std::string& bytes)
    {
        const auto file = folder.getFile().getChildFile (name);
        EXPECT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        return file;
    }

    // This TemporaryFile serves as a folder. Its destructor does not delete a folder that still
    // has files in it, so TearDown removes the contents first.
    juce::TemporaryFile folder;
    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    void TearDown() override { folder.getFile().deleteRecursively(); }
};
} // namespace

TEST_F (FirmwareFiles, TheMarkerSitsAtBytes12To17OfARegularFile)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        bool firmware;
    };
    // 18 is the smallest size that can hold the marker, 12 + 6, and the 17-byte row loses its last
    // character. The rows at 11 and 13 fix the offset from both sides; the second is 19 bytes long
    // so that its marker is whole and only the position is wrong.
    const std::vector<Row> rows {
        { "exactly 18 bytes", withMarkerAt (12, "ZKR-58", 18), true },
        { "17 bytes", withMarkerAt (12, "ZKR-58", 18).substr (0, 17), false },
        { "lower case", withMarkerAt (12, "zkr-58", 18), false },
        { "marker at 11", withMarkerAt (11, "ZKR-58", 18), false },
        { "marker at 13", withMarkerAt (13, "ZKR-58", 19), false },
        { "a large file", withMarkerAt (12, "ZKR-58", 8 * 1024 * 1024), true },
        { "empty", "", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Each row goes through both overloads, file and bytes, which have to agree. The file is
        // overwritten from row to row.
        EXPECT_EQ (QZDevice::isDeviceFirmware (write ("image.dat", row.bytes)), row.firmware);
        const std::vector<uint8_t> bytes (row.bytes.begin(), row.bytes.end());
        EXPECT_EQ (QZDevice::isDeviceFirmware (bytes), row.firmware);
    }
}

TEST_F (FirmwareFiles, FoldersPipesMissingAndUnreadableFilesAreNotFirmware)
{
    // The folder carries the marker and a .bin extension in its name, so a check that went by the
    // name would fail here.
    const auto inner = folder.getFile().getChildFile ("ZKR-58.bin");
    ASSERT_TRUE (inner.createDirectory());
    EXPECT_FALSE (QZDevice::isDeviceFirmware (inner));

    EXPECT_FALSE (QZDevice::isDeviceFirmware (folder.getFile().getChildFile ("missing.bin")));

    // A pipe with no writer: the test must not block on it.
    const auto pipe = folder.getFile().getChildFile ("pipe.bin");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (QZDevice::isDeviceFirmware (pipe));

    // The content would pass as firmware, so a false result can come only from the missing read
    // permission.
    const auto locked = write ("locked.bin", withMarkerAt (12, "ZKR-58", 18));
    ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0), 0);
    if (::access (locked.getFullPathName().toRawUTF8(), R_OK) != 0) // root reads it anyway
    {
        EXPECT_FALSE (QZDevice::isDeviceFirmware (locked));
    }
}

TEST_F (DeviceLinkTest, StartingAnUpdatePassesTheLibraryResultOn)
{
    // This device was never connected, which gives -1. The connected one below gets as far as the
    // file and gives -2, both for a missing file and for a folder.
    QZDevice notConnected;
    EXPECT_EQ (notConnected.startUpdateFirmware ("/nonexistent/firmware.bin"), -1);

    plugDeck();
    const auto device = waitForDevice();
    ASSERT_NE (device, nullptr);
    // TemporaryFile chooses a name without creating the file, so the path is valid but nothing is
    // there.
    const juce::TemporaryFile missing (".bin");
    EXPECT_EQ (device->startUpdateFirmware (missing.getFile().getFullPathName()), -2);
    EXPECT_EQ (device->startUpdateFirmware (missing.getFile().getParentDirectory().getFullPathName()), -2);
}
