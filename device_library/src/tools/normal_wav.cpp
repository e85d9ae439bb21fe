// getNormalWav: any WAV file in, its first channel out as a mono 24-bit 44100 Hz WAV file
// "Temporary.wav" in the user's own output folder. Runs on the caller's thread; a host calls it
// from one thread at a time, since every call writes the same file.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include "QZUSBTools.h"
#include "tools/fd_streams.h"
#include "tools/private_output.h"
#include "tools/resample_buffer.h"

namespace
{
constexpr double normalRate = 44100.0;
constexpr int normalBits = 24;
constexpr const char* normalFileName = "Temporary.wav";

// The source file, open for reading and writing (a file this user may not write is refused), only
// when it is a regular file; -1 otherwise. Nothing is ever written through it.
int openSource (const char* path)
{
    struct stat info {};
    if (path == nullptr || ::stat (path, &info) != 0 || ! S_ISREG (info.st_mode))
        return -1;
    const int fd = ::open (path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        return -1;
    }
    return fd;
}

struct SourceAudio
{
    juce::AudioBuffer<float> samples; // the first channel only
    double sampleRate;
};

std::optional<SourceAudio> readFirstChannel (int fd)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new qz::tools::FdInputStream (fd), true));
    if (reader == nullptr)
        return std::nullopt;

    // A header may claim more samples than the file holds; never take more frames than it has bytes for.
    const auto bytesPerFrame = std::max<juce::int64> (1, juce::int64 (reader->numChannels) * reader->bitsPerSample / 8);
    const auto length = std::min (reader->lengthInSamples, reader->input->getTotalLength() / bytesPerFrame);
    if (length < 0 || length > INT_MAX)
        return std::nullopt;

    SourceAudio source { juce::AudioBuffer<float> (1, static_cast<int> (length)), reader->sampleRate };
    source.samples.clear(); // what a reader cannot decode stays silent
    if (! reader->read (source.samples.getArrayOfWritePointers(), 1, 0, static_cast<int> (length)))
        return std::nullopt;

    for (auto& sample : std::span (source.samples.getWritePointer (0), static_cast<size_t> (length)))
        if (! std::isfinite (sample))
            sample = 0.0f;
    return source;
}

bool writeNormalFile (const std::string& folder, const juce::AudioBuffer<float>& samples)
{
    const auto file = qz::tools::ReplacementFile::create (folder, normalFileName);
    if (file == nullptr)
        return false;

    bool failed = false;
    auto stream = std::make_unique<qz::tools::FdOutputStream> (file->descriptor(), failed);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), normalRate, 1, normalBits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now

    const bool written = writer->writeFromFloatArrays (samples.getArrayOfReadPointers(), 1, samples.getNumSamples());
    writer.reset(); // writes the final header
    return written && ! failed && file->commit();
}

std::optional<std::string> normalise (const char* wavPath)
{
    const int fd = openSource (wavPath);
    if (fd < 0)
        return std::nullopt;
    const auto source = readFirstChannel (fd);
    if (! source.has_value())
        return std::nullopt;

    const auto resampled = qz::tools::resampleBuffer (source->samples, source->sampleRate, normalRate);
    const auto folder = qz::tools::toolOutputFolder();
    if (! resampled.has_value() || ! writeNormalFile (folder, *resampled))
        return std::nullopt;
    return folder + "/" + normalFileName;
}
} // namespace

// The returned text belongs to the library and stays valid until the next call of getNormalWav.
extern "C" const char* getNormalWav (const char* wavPath)
{
    static std::string lastPath;
    try
    {
        const auto path = normalise (wavPath);
        if (! path.has_value())
            return nullptr;
        lastPath = *path;
        return lastPath.c_str();
    }
    catch (...) // e.g. a file too long for the memory at hand; nothing is raised across the C interface
    {
        return nullptr;
    }
}
