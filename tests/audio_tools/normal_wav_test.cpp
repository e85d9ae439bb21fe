// getNormalWav through the C interface: the file it writes, its length and content, the inputs
// it refuses, and how it replaces its output.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QZUSBTools.h"
#include "output_folder.h"
#include "wav_files.h"

namespace
{
using namespace audio_tools_test;
namespace fs = std::filesystem;

class NormalWav : public OutputFolderTest
{
protected:
    // Runs the export and reads its file back as samples. A refusal gives an empty optional, so
    // tests can tell it from a file that was written with no samples in it.
    std::optional<PcmFile> normalise (const std::string& source)
    {
        const char* written = getNormalWav (source.c_str());
        if (written == nullptr)
            return std::nullopt;
        EXPECT_EQ (std::string (written), outputPath());
        return readPcm24Mono (readBytes (written));
    }
};

// Writes the low bytes first: 44100 is 0xAC44 and becomes 44 AC 00 00. At most four bytes, since a
// larger shift would exceed the 32-bit value.
void appendLe (std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back (static_cast<std::uint8_t> (value >> (8 * i)));
}

// Copies exactly four characters, without the terminating zero.
void appendTag (std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert (out.end(), tag, tag + 4);
}

TEST_F (NormalWav, WritesAMono24BitFileAt44100HzWithThePlainHeader)
{
    writeToneFile (input ("in.wav"), 22050, 1000, { { 440, 0.5f } });
    const char* written = getNormalWav (input ("in.wav").c_str());
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (std::string (written), outputPath());

    // 1000 samples at 22050 Hz become 2000 at 44100 Hz, with three bytes each.
    constexpr std::uint32_t dataBytes = 2000 * 3;
    std::vector<std::uint8_t> header;
    appendTag (header, "RIFF");
    // The size leaves out the first 8 bytes: 4 for WAVE, 60 for JUNK, 24 for fmt and 8 for the
    // data chunk's header make 96. The whole header is thus 104 bytes.
    appendLe (header, 96 + dataBytes, 4);
    appendTag (header, "WAVE");
    appendTag (header, "JUNK");
    appendLe (header, 52, 4);
    header.resize (header.size() + 52, 0);
    appendTag (header, "fmt ");
    appendLe (header, 16, 4);
    appendLe (header, 1, 2);         // PCM
    appendLe (header, 1, 2);         // one channel
    appendLe (header, 44100, 4);
    appendLe (header, 44100 * 3, 4); // bytes per second
    appendLe (header, 3, 2);         // block align
    appendLe (header, 24, 2);
    appendTag (header, "data");
    appendLe (header, dataBytes, 4);

    const auto bytes = readBytes (written);
    // Checked first, as the comparison below reads as many bytes as the header has.
    ASSERT_EQ (bytes.size(), header.size() + dataBytes);
    EXPECT_TRUE (std::equal (header.begin(), header.end(), bytes.begin()));

    struct stat folder {};
    ASSERT_EQ (::stat (outputFolder.c_str(), &folder), 0);
    // The output folder must be open to its owner alone.
    EXPECT_EQ (folder.st_mode & 0777, 0700u);
}

TEST_F (NormalWav, OutputLengthIsTheInputLengthScaledTo44100Hz)
{
    struct Case
    {
        double rate;
        int channels, length, expected;
    };
    // Expected is length * 44100 / rate, for example 48800 * 44100 / 48000 = 44835. One sample at
    // 96000 Hz is worth less than half an output sample and gives none. An empty result is still a
    // valid file, not a refusal.
    const Case cases[] = {
        { 48000, 2, 48000, 44100 },
        { 22050, 1, 1000, 2000 },
        { 22050, 1, 1525, 3050 },  // exact, where single-precision arithmetic would lose a sample
        { 48000, 1, 48800, 44835 },
        { 44100, 1, 1234, 1234 },  // converted too, and keeps its length
        { 96000, 1, 1, 0 },
        { 8000, 1, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.channels << " channels, " << c.length << " samples");
        // Each channel gets the same tone, one list entry per channel.
        writeToneFile (input ("in.wav"), c.rate, c.length, std::vector<Tone> (static_cast<size_t> (c.channels), { 1000, 0.5f }));
        const auto output = normalise (input ("in.wav"));
        ASSERT_TRUE (output.has_value());
        EXPECT_EQ (output->formatTag, 1);
        EXPECT_EQ (output->channels, 1);
        EXPECT_EQ (output->sampleRate, 44100u);
        EXPECT_EQ (output->bitsPerSample, 24);
        EXPECT_EQ (output->samples.size(), static_cast<size_t> (c.expected));
    }
}

// A sine keeps its frequency, level and timing through the converter, and the output holds
// nothing else: not the other channel's tone, and no gap or repeat where the flushed tail follows
// the first part (each would leave a large residual in the fit over the whole interior).
TEST_F (NormalWav, ASineKeepsItsFrequencyLevelAndTiming)
{
    struct Case
    {
        double rate;
        int length;
        std::vector<Tone> tones;
        std::size_t margin; // output samples at each end where the filter rings on the abrupt start and end
    };
    // The second channel has a different tone, louder than the first in the last case, so mixing
    // the channels would show clearly.
    const Case cases[] = {
        { 48000, 48000, { { 1000, 0.5f }, { 3000, 0.25f } }, 2000 },
        { 22050, 1000, { { 440, 0.8f } }, 600 },
        { 96000, 96000, { { 15000, 0.3f }, { 440, 0.9f } }, 2000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz");
        writeToneFile (input ("in.wav"), c.rate, c.length, c.tones);
        const auto output = normalise (input ("in.wav"));
        ASSERT_TRUE (output.has_value());
        const auto& samples = output->samples;
        // Keeps the range from being empty or the unsigned subtraction from wrapping. In the
        // shortest case 2000 output samples less 600 at each end leave 800 for the fit.
        ASSERT_GT (samples.size(), 2 * c.margin);
        const auto begin = c.margin, end = samples.size() - c.margin;

        // The output must hold the first channel alone; any trace of the second ends up in the
        // residual.
        const auto& left = c.tones.front();
        const auto fit = fitSine (samples, begin, end, left.frequency, 44100);
        EXPECT_NEAR (fit.amplitude, left.amplitude, left.amplitude * 1e-4); // 0.001 dB
        EXPECT_LT (fit.residualRms, 1e-5);                                 // -100 dB
        EXPECT_NEAR (fit.phase, 0.0, 1e-3);                                // no delay: a sample is 0.06 rad or more
        EXPECT_NEAR (measureFrequency (samples, begin, end, left.frequency, 44100), left.frequency, 1e-4);
    }
}

TEST_F (NormalWav, RefusesWhatIsNotAReadableWavFile)
{
    fs::create_directory (input ("folder"));
    std::ofstream (input ("text.wav")) << "just some text, no RIFF header here";
    std::ofstream (input ("empty.wav")).close();
    // With no writer on the pipe, a plain open would hang the test instead of failing it, so the
    // export has to turn such a path down without waiting.
    ASSERT_EQ (::mkfifo (input ("pipe.wav").c_str(), 0600), 0); // opening it for reading would block

    for (const auto& path : { input ("missing.wav"), input ("folder"), input ("text.wav"), input ("empty.wav"), input ("pipe.wav") })
    {
        SCOPED_TRACE (path);
        EXPECT_EQ (getNormalWav (path.c_str()), nullptr);
    }
    EXPECT_EQ (getNormalWav (nullptr), nullptr);
    // None of the refused inputs may leave an output file behind.
    EXPECT_FALSE (fs::exists (outputPath()));
}

TEST_F (NormalWav, RefusesAFileItMayNotWrite)
{
    // Permission bits don't stop root, so the case can't be set up there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write every file";
    writeToneFile (input ("in.wav"), 48000, 100, { { 1000, 0.5f } });
    // The source can still be read, yet a file without write permission is refused.
    fs::permissions (input ("in.wav"), fs::perms::owner_read);
    EXPECT_EQ (getNormalWav (input ("in.wav").c_str()), nullptr);
}

TEST_F (NormalWav, ASecondCallReplacesTheFileAndLeavesNothingElse)
{
    writeToneFile (input ("long.wav"), 44100, 3000, { { 1000, 0.5f } });
    writeToneFile (input ("short.wav"), 44100, 700, { { 1000, 0.5f } });
    ASSERT_EQ (normalise (input ("long.wav"))->samples.size(), 3000u);
    // The second file is shorter, so writing over the old one without cutting it would leave old
    // samples at the end.
    ASSERT_EQ (normalise (input ("short.wav"))->samples.size(), 700u);
    // The output is the folder's single entry, so no temporary file may remain.
    EXPECT_THAT (std::vector<fs::path> (fs::directory_iterator (outputFolder), {}),
                 testing::ElementsAre (fs::path (outputPath())));
}

TEST_F (NormalWav, NeverWritesThroughALinkLeftInItsPlace)
{
    writeToneFile (input ("in.wav"), 44100, 500, { { 1000, 0.5f } });
    std::ofstream (input ("victim")) << "keep me";
    fs::create_directories (outputFolder);
    // The folder has to be private, or the call would be refused before it meets the link.
    fs::permissions (outputFolder, fs::perms::owner_all);
    fs::create_symlink (input ("victim"), outputPath());

    ASSERT_TRUE (normalise (input ("in.wav")).has_value());
    // The link itself is replaced by a regular file, and its target keeps the 7 bytes of "keep
    // me".
    EXPECT_FALSE (fs::is_symlink (outputPath()));
    EXPECT_EQ (readBytes (input ("victim")).size(), 7u);
}

TEST_F (NormalWav, RefusesAnOutputFolderThatIsNotPrivate)
{
    writeToneFile (input ("in.wav"), 44100, 500, { { 1000, 0.5f } });
    fs::create_directory (input ("shared"));
    fs::permissions (input ("shared"), fs::perms::all);
    fs::create_directory (input ("real"));
    fs::permissions (input ("real"), fs::perms::owner_all);
    // The target is private, so this case is refused because the folder's path is a link and not
    // for its permissions.
    fs::create_directory_symlink (input ("real"), input ("link"));

    for (const auto& folder : { input ("shared"), input ("link") })
    {
        SCOPED_TRACE (folder);
        ::setenv ("MIRAVEL_TEMP_DIR", folder.c_str(), 1);
        EXPECT_EQ (getNormalWav (input ("in.wav").c_str()), nullptr);
        // For the link this looks into the real folder, so nothing may have been written through
        // it.
        EXPECT_TRUE (fs::is_empty (folder));
    }
}

// A write that fails part-way (here: the file size limit) gives null and keeps the previous file.
TEST_F (NormalWav, AFailedWriteKeepsThePreviousFile)
{
    writeToneFile (input ("small.wav"), 44100, 100, { { 1000, 0.5f } });
    // 20000 samples of three bytes make 60000 bytes, far over the 10000-byte limit set below,
    // while the small file takes about 400. Both sources are written before the limit applies.
    writeToneFile (input ("large.wav"), 44100, 20000, { { 1000, 0.5f } });
    ASSERT_TRUE (normalise (input ("small.wav")).has_value());
    const auto before = readBytes (outputPath());

    rlimit saved {};
    ASSERT_EQ (::getrlimit (RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. When it is ignored, the write returns an error that
    // the export can handle.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again.
    small.rlim_cur = 10000;
    ASSERT_EQ (::setrlimit (RLIMIT_FSIZE, &small), 0);
    const char* result = getNormalWav (input ("large.wav").c_str());
    ::setrlimit (RLIMIT_FSIZE, &saved);
    // Limit and signal handler apply to the whole process, so both are restored before the checks,
    // which may themselves write output.
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_EQ (result, nullptr);
    EXPECT_EQ (readBytes (outputPath()), before);
    // The unfinished file must be gone as well.
    EXPECT_THAT (std::vector<fs::path> (fs::directory_iterator (outputFolder), {}),
                 testing::ElementsAre (fs::path (outputPath())));
}

// A header that claims far more samples than the file holds is read for what is there.
TEST_F (NormalWav, AHeaderClaimingMoreThanTheFileHoldsIsBounded)
{
    writeToneFile (input ("in.wav"), 44100, 1000, { { 1000, 0.5f } });
    auto bytes = readBytes (input ("in.wav"));
    const std::string_view chunkId ("data");
    // The chunk's four-byte size comes right after its four-byte name, so bytes 4 to 7 from here
    // are overwritten.
    const auto data = std::search (bytes.begin(), bytes.end(), chunkId.begin(), chunkId.end());
    ASSERT_NE (data, bytes.end());
    std::fill (data + 4, data + 8, 0xff); // 4 GiB of samples
    std::ofstream (input ("claims.wav"), std::ios::binary).write (reinterpret_cast<const char*> (bytes.data()),
                                                                   static_cast<std::streamsize> (bytes.size()));

    const auto output = normalise (input ("claims.wav"));
    ASSERT_TRUE (output.has_value());
    // The 1000 real samples must survive, and a few more are allowed. In the upper bound the two
    // 1000s cancel out, leaving the file's size divided by three bytes per sample.
    EXPECT_GE (output->samples.size(), 1000u);
    EXPECT_LE (output->samples.size(), 1000u + bytes.size() / 3 - 1000u);
}
} // namespace
