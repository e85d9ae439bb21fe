// The library's file log: where it lives, the trim when it opens, the bound while it runs (every
// line kept, in order) and the flush of what it buffers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <thread>

#include "file_log.h"

namespace
{
using Limits = qz::FileLog::Limits;

juce::String numbered (const juce::String& prefix, int n)
{
    return prefix + juce::String (n).paddedLeft ('0', 6) + " a line of the log with some words after it";
}

// The file's non-empty lines.
juce::StringArray linesOf (const juce::File& file)
{
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

// The numbers of the lines that start with `prefix`, in file order.
std::vector<int> numbersOf (const juce::StringArray& lines, const juce::String& prefix)
{
    std::vector<int> numbers;
    for (const auto& line : lines)
        if (line.startsWith (prefix))
            numbers.push_back (line.substring (prefix.length(), prefix.length() + 6).getIntValue());
    return numbers;
}

// The numbers run without a gap and end at `last`.
void expectRunEndingAt (const std::vector<int>& numbers, int last)
{
    ASSERT_FALSE (numbers.empty());
    EXPECT_EQ (numbers.back(), last);
    for (size_t i = 1; i < numbers.size(); ++i)
        ASSERT_EQ (numbers[i], numbers[i - 1] + 1) << "at line " << i;
}

bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return true;
}

struct ScratchFile
{
    juce::TemporaryFile temporary { ".txt" };
    const juce::File& file() const { return temporary.getFile(); }
};
} // namespace

TEST (FileLog, LivesInTheUsersDataFolder)
{
    // The test processes point XDG_DATA_HOME into the build tree.
    const juce::File expected (MIRAVEL_BINARY_DIR "/test-data-home/Miravel Mix/logfile.txt");
    EXPECT_EQ (qz::logFileLocation(), expected);

    qz::writeLog ("a line");
    EXPECT_TRUE (expected.existsAsFile());
}

// An existing file keeps its last 128 KB, from a line start, and the header follows it.
TEST (FileLog, OpeningTrimsTheFileToItsLast128KilobytesAndWritesTheHeader)
{
    ScratchFile scratch;
    juce::String earlier;
    for (int i = 0; i < 6000; ++i)
        earlier << numbered ("old ", i) << "\r\n";
    ASSERT_GT (earlier.length(), 2 * 128 * 1024);
    scratch.file().replaceWithText (earlier, false, false, nullptr);

    {
        qz::FileLog log (scratch.file(), "brenvik log", {});
        log.write ("the first new line");
    }

    const auto text = scratch.file().loadFileAsString();
    const auto kept = text.upToFirstOccurrenceOf ("\r\n*****", false, false);
    EXPECT_LE (kept.getNumBytesAsUTF8(), 128 * 1024);
    EXPECT_GT (kept.getNumBytesAsUTF8(), 127 * 1024);

    juce::StringArray keptLines;
    keptLines.addLines (kept);
    keptLines.removeEmptyStrings();
    const auto numbers = numbersOf (keptLines, "old ");
    EXPECT_EQ (numbers.size(), static_cast<size_t> (keptLines.size())); // no cut line
    expectRunEndingAt (numbers, 5999);

    EXPECT_TRUE (text.substring (kept.length()).startsWith ("\r\n**********************************************************\r\nbrenvik log\r\nLog started: "));
    EXPECT_TRUE (text.endsWith ("\r\nthe first new line\r\n"));
}

// Past its bound the file is trimmed while the log runs; the lines that stay are the newest, all of
// them, in the order written.
TEST (FileLog, KeepsItsLinesInOrderAcrossTrimsWhileRunning)
{
    ScratchFile scratch;
    const Limits limits { 128 * 1024, 64 * 1024, 16 * 1024 };
    {
        qz::FileLog log (scratch.file(), "brenvik log", limits);
        for (int i = 0; i < 20000; ++i) // about twenty times the bound
            log.write (numbered ("line ", i));
    }
    EXPECT_LE (scratch.file().getSize(), limits.maxBytes + 100);
    const auto lines = linesOf (scratch.file());
    const auto numbers = numbersOf (lines, "line ");
    EXPECT_EQ (numbers.size(), static_cast<size_t> (lines.size())); // no cut line
    expectRunEndingAt (numbers, 19999);
    EXPECT_GT (numbers.size(), static_cast<size_t> (limits.keepBytes / 100)); // at least what a trim keeps
}

// Threads writing as fast as they can: the file never grows past its bound (plus the line being
// written), and each thread's lines stay in its order.
TEST (FileLog, HoldsItsBoundUnderAFloodFromSeveralThreads)
{
    ScratchFile scratch;
    const Limits limits { 128 * 1024, 96 * 1024, 32 * 1024 };
    constexpr int writers = 4, linesEach = 25000;
    std::atomic<juce::int64> largest { 0 };
    {
        qz::FileLog log (scratch.file(), "brenvik log", limits);
        std::atomic<int> running { writers };
        std::vector<std::thread> threads;
        for (int t = 0; t < writers; ++t)
            threads.emplace_back ([&log, &running, t] {
                for (int i = 0; i < linesEach; ++i)
                    log.write (numbered ("w" + juce::String (t) + " ", i));
                --running;
            });
        while (running > 0)
            largest = std::max (largest.load(), scratch.file().getSize());
        for (auto& thread : threads)
            thread.join();
    }
    EXPECT_LE (largest.load(), limits.maxBytes + 100);
    EXPECT_LE (scratch.file().getSize(), limits.maxBytes + 100);

    // A trim takes the oldest lines: what stays of a thread is the run up to its last line.
    const auto lines = linesOf (scratch.file());
    size_t kept = 0;
    for (int t = 0; t < writers; ++t)
    {
        SCOPED_TRACE (t);
        const auto numbers = numbersOf (lines, "w" + juce::String (t) + " ");
        kept += numbers.size();
        if (! numbers.empty())
            expectRunEndingAt (numbers, linesEach - 1);
    }
    EXPECT_EQ (kept, static_cast<size_t> (lines.size())); // no cut line, nothing else
}

// Buffered lines reach the file within about a second without any further line; once the log is
// closed, each line is there when write returns.
TEST (FileLog, FlushesWhatItBuffersEverySecondAndEveryLineOnceClosed)
{
    ScratchFile scratch;
    qz::FileLog log (scratch.file(), "brenvik log", {});
    log.write ("a buffered line");
    EXPECT_TRUE (waitUntil ([&] { return scratch.file().loadFileAsString().contains ("a buffered line"); },
                            std::chrono::milliseconds (3000)));

    log.write ("a line just before the close");
    log.close();
    EXPECT_TRUE (scratch.file().loadFileAsString().endsWith ("a line just before the close\r\n"));
    log.write ("a line at the end");
    log.write ("and one more");
    EXPECT_TRUE (scratch.file().loadFileAsString().endsWith ("a line at the end\r\nand one more\r\n"));
}

// The process's own log at exit, in a child process of this test program: the lines of its last
// moment (still buffered when main returns) and a line written by what shuts down after the log
// was closed all reach the file, in order, and nothing is left open for the framework to complain
// about (its debug builds assert at exit on a stream still open).
namespace
{
constexpr const char* childDataHomeVariable = "MIRAVEL_LOG_CHILD_DATA_HOME";
}

TEST (FileLogAtExit, DISABLED_ChildWritesItsLastLines)
{
    const char* home = std::getenv (childDataHomeVariable);
    ASSERT_NE (home, nullptr);
    ::setenv ("XDG_DATA_HOME", home, 1); // before the process's first log line
    // Registered before the log exists, so it runs after the log closed itself at exit.
    std::atexit ([] { qz::writeLog ("a line from the shutdown"); });
    for (int i = 0; i < 50; ++i)
        qz::writeLog (numbered ("last ", i));
}

TEST (FileLogAtExit, TheLastLinesReachTheFileAndNoStreamIsLeftOpen)
{
    juce::TemporaryFile home;
    ASSERT_TRUE (home.getFile().createDirectory());
    ::setenv (childDataHomeVariable, home.getFile().getFullPathName().toRawUTF8(), 1);
    const juce::StringArray command { juce::File ("/proc/self/exe").getLinkedTarget().getFullPathName(),
                                      "--gtest_filter=FileLogAtExit.DISABLED_ChildWritesItsLastLines",
                                      "--gtest_also_run_disabled_tests" };
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const auto output = child.readAllProcessOutput();
    ASSERT_TRUE (child.waitForProcessToFinish (30000));
    ::unsetenv (childDataHomeVariable);

    EXPECT_EQ (child.getExitCode(), 0u) << output;
    EXPECT_FALSE (output.containsIgnoreCase ("assert")) << output;
    const auto lines = linesOf (home.getFile().getChildFile ("Miravel Mix/logfile.txt"));
    ASSERT_GT (lines.size(), 0) << output;
    expectRunEndingAt (numbersOf (lines, "last "), 49);
    EXPECT_EQ (numbersOf (lines, "last ").size(), 50u);
    EXPECT_EQ (lines[lines.size() - 1], "a line from the shutdown");
    home.getFile().deleteRecursively();
}
