// The library's log file lives in the user's own data folder.
#include <gtest/gtest.h>

#include "file_log.h"

TEST (FileLog, LivesInTheUsersDataFolder)
{
    // The test processes point XDG_DATA_HOME into the build tree.
    const juce::File expected (MIRAVEL_BINARY_DIR "/test-data-home/Miravel Mix/logfile.txt");
    EXPECT_EQ (qz::logFileLocation(), expected);

    qz::writeLog ("a line");
    EXPECT_TRUE (expected.existsAsFile());
}
