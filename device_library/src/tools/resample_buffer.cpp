#include "tools/resample_buffer.h"

#include <cmath>
#include <limits>
#include <vector>

#include <soxr.h>

namespace qz::tools
{
namespace
{
soxr_quality_spec_t converterQuality()
{
    auto quality = soxr_quality_spec (SOXR_VHQ | SOXR_LINEAR_PHASE, 0);
    quality.passband_end = 0.98; // a transition band of 2 % of the band up to Nyquist
    quality.stopband_begin = 1.0;
    return quality;
}

bool usableRate (double rate)
{
    return std::isfinite (rate) && rate > 0.0;
}
} // namespace

std::optional<juce::AudioBuffer<float>> resampleBuffer (const juce::AudioBuffer<float>& input,
                                                        double sourceRate, double targetRate)
{
    if (! usableRate (sourceRate) || ! usableRate (targetRate))
        return std::nullopt;

    // Exact for every length an AudioBuffer can hold and every integral rate below 2^22.
    const double exactLength = std::floor (static_cast<double> (input.getNumSamples()) * targetRate / sourceRate);
    if (! (exactLength <= static_cast<double> (std::numeric_limits<int>::max())))
        return std::nullopt;

    const int channels = input.getNumChannels();
    const int outputLength = static_cast<int> (exactLength);
    juce::AudioBuffer<float> output (channels, outputLength);
    output.clear();
    if (outputLength == 0 || channels == 0)
        return output;

    std::vector<const float*> in (static_cast<std::size_t> (channels));
    std::vector<float*> out (static_cast<std::size_t> (channels));
    for (int c = 0; c < channels; ++c)
    {
        in[static_cast<std::size_t> (c)] = input.getReadPointer (c);
        out[static_cast<std::size_t> (c)] = output.getWritePointer (c);
    }

    const auto io = soxr_io_spec (SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const auto quality = converterQuality();
    std::size_t consumed = 0, produced = 0;
    // One shot: all input, then the converter's flush, which pushes out the samples it still holds.
    const soxr_error_t error = soxr_oneshot (sourceRate, targetRate, static_cast<unsigned> (channels),
                                             in.data(), static_cast<std::size_t> (input.getNumSamples()), &consumed,
                                             out.data(), static_cast<std::size_t> (outputLength), &produced,
                                             &io, &quality, nullptr);
    if (error != nullptr)
        return std::nullopt;
    return output; // samples the converter did not produce (at most a rounding's worth) stay zero
}
} // namespace qz::tools
