#pragma once
// Test input: WAV files of sine tones written with JUCE's writer, and an own reader of the plain
// RIFF layout, independent of JUCE, for what the tools write.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

namespace audio_tools_test
{
struct Tone
{
    double frequency;
    float amplitude;
};

inline float toneAt (const Tone& tone, int index, double sampleRate)
{
    return tone.amplitude * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi
                                                          * tone.frequency * index / sampleRate));
}

// One tone per channel; 24-bit PCM.
inline void writeToneFile (const std::string& path, double sampleRate, int length, const std::vector<Tone>& channelTones)
{
    const int channels = static_cast<int> (channelTones.size());
    juce::AudioBuffer<float> samples (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            samples.setSample (c, i, toneAt (channelTones[static_cast<size_t> (c)], i, sampleRate));

    const juce::File file (path);
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, static_cast<unsigned> (channels), 24, {}, 0));
    writer->writeFromAudioSampleBuffer (samples, 0, length);
}

inline std::vector<std::uint8_t> readBytes (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

inline std::uint32_t le32 (const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t (p[3]) << 24; }
inline std::uint16_t le16 (const std::uint8_t* p) { return static_cast<std::uint16_t> (p[0] | p[1] << 8); }

struct PcmFile
{
    std::uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    std::uint32_t sampleRate = 0, byteRate = 0, riffSize = 0;
    std::vector<float> samples; // 24-bit mono samples scaled to [-1, 1)
};

// Walks the chunks of a RIFF WAVE file of 24-bit mono PCM; nullopt for anything else or a chunk
// that runs past the end.
inline std::optional<PcmFile> readPcm24Mono (const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    PcmFile file;
    file.riffSize = le32 (bytes.data() + 4);
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();)
    {
        const auto* chunk = bytes.data() + at;
        const std::size_t size = le32 (chunk + 4);
        if (at + 8 + size > bytes.size())
            return std::nullopt;
        if (std::memcmp (chunk, "fmt ", 4) == 0 && size >= 16)
        {
            file.formatTag = le16 (chunk + 8);
            file.channels = le16 (chunk + 10);
            file.sampleRate = le32 (chunk + 12);
            file.byteRate = le32 (chunk + 16);
            file.blockAlign = le16 (chunk + 20);
            file.bitsPerSample = le16 (chunk + 22);
            haveFormat = true;
        }
        else if (std::memcmp (chunk, "data", 4) == 0 && haveFormat && file.blockAlign == 3)
        {
            for (std::size_t i = 0; i + 3 <= size; i += 3)
            {
                const auto* s = chunk + 8 + i;
                const auto value = static_cast<std::int32_t> (le32 (std::array<std::uint8_t, 4> { 0, s[0], s[1], s[2] }.data()));
                file.samples.push_back (static_cast<float> (value / 2147483648.0));
            }
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (! haveFormat || ! haveData)
        return std::nullopt;
    return file;
}

// Least-squares fit of a sine of a known frequency over [begin, end): amplitude, phase and the
// RMS of what the sine does not explain.
struct SineFit
{
    double amplitude, phase, residualRms;
};

inline SineFit fitSine (const std::vector<float>& samples, std::size_t begin, std::size_t end, double frequency, double sampleRate)
{
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    const double w = 2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;
    for (std::size_t i = begin; i < end; ++i)
    {
        const double s = std::sin (w * double (i)), c = std::cos (w * double (i));
        ss += s * s; sc += s * c; cc += c * c; ys += samples[i] * s; yc += samples[i] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double residual = 0;
    for (std::size_t i = begin; i < end; ++i)
    {
        const double e = samples[i] - (a * std::sin (w * double (i)) + b * std::cos (w * double (i)));
        residual += e * e;
    }
    return { std::hypot (a, b), std::atan2 (b, a), std::sqrt (residual / double (end - begin)) };
}

// The frequency near `nominal` of a sine in [begin, end), from the phase drift between the
// range's two halves of a fit at the nominal frequency.
inline double measureFrequency (const std::vector<float>& samples, std::size_t begin, std::size_t end, double nominal, double sampleRate)
{
    const std::size_t half = (end - begin) / 2;
    const auto first = fitSine (samples, begin, begin + half, nominal, sampleRate);
    const auto second = fitSine (samples, begin + half, begin + 2 * half, nominal, sampleRate);
    const double drift = std::remainder (second.phase - first.phase, 2.0 * juce::MathConstants<double>::pi);
    return nominal + drift * sampleRate / (2.0 * juce::MathConstants<double>::pi * double (half));
}
} // namespace audio_tools_test
