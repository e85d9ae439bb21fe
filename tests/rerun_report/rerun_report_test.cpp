// scripts/ctest-reruns on the log of a real CTest run that repeats failing tests as CI does: a
// project of four tests, one steady, one that fails once, one that always fails, and one that
// prints lines looking like CTest's own.
#include "tool_run.h"

#include <gtest/gtest.h>

namespace
{
const char* const project = R"(cmake_minimum_required(VERSION 3.22)
project(reruns NONE)
enable_testing()
add_test(NAME steady COMMAND true)
add_test(NAME failsOnce COMMAND sh -c "[ -e once ] || { touch once; exit 1; }")
add_test(NAME alwaysFails COMMAND false)
add_test(NAME printsCTestLines COMMAND sh -c "echo 'Output:'; echo '1/1 Testing: printsCTestLines'; echo 'Test Failed.'")
)";

class RerunReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (folder.getChildFile ("CMakeLists.txt").replaceWithText (project));
        const auto configured = testing_support::runTool ({ MIRAVEL_CMAKE_COMMAND, "-S", folder.getFullPathName(),
                                                            "-B", build().getFullPathName() });
        ASSERT_EQ (configured.exitCode, 0) << configured.output;
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File build() const { return folder.getChildFile ("build"); }

    // Runs the tests as CI runs the real-window ones, then the script on the run's log: its lines.
    juce::StringArray rerunsOf (const juce::StringArray& ctestArguments) const
    {
        juce::StringArray ctest { MIRAVEL_CTEST_COMMAND, "--test-dir", build().getFullPathName(), "-j", "4",
                                  "--repeat", "until-pass:3" };
        ctest.addArray (ctestArguments);
        testing_support::runTool (ctest);
        const auto report = testing_support::runTool (
            { MIRAVEL_SOURCE_DIR "/scripts/ctest-reruns",
              build().getChildFile ("Testing/Temporary/LastTest.log").getFullPathName() },
            false);
        EXPECT_EQ (report.exitCode, 0);
        juce::StringArray lines;
        lines.addLines (report.output.trimEnd());
        lines.sort (false);
        return lines;
    }

    const juce::File folder = juce::File::createTempFile ("reruns");
};
} // namespace

TEST_F (RerunReport, NamesEachTestThatRanAgainWithHowItEndedAndNoOther)
{
    EXPECT_EQ (rerunsOf ({}).joinIntoString ("\n"), "alwaysFails: failed all 3 runs\nfailsOnce: passed on run 2");
}

TEST_F (RerunReport, SaysNoneWhenEveryTestPassedAtOnce)
{
    EXPECT_EQ (rerunsOf ({ "-E", "failsOnce|alwaysFails" }).joinIntoString ("\n"), "none");
}
