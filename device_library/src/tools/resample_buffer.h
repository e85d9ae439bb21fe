#pragma once

#include <optional>

#include <juce_audio_basics/juce_audio_basics.h>

namespace qz::tools
{
// Converts every channel of `input` from `sourceRate` to `targetRate` with a linear-phase
// converter (28-bit precision, 2 % transition band). The result holds
// floor(length * targetRate / sourceRate) samples per channel, aligned with the input (the
// converter's delay is removed and its tail flushed). nullopt for rates that are not positive
// and finite, a result longer than an AudioBuffer can hold, or a converter failure.
// Pure; any thread.
std::optional<juce::AudioBuffer<float>> resampleBuffer (const juce::AudioBuffer<float>& input,
                                                        double sourceRate, double targetRate);
} // namespace qz::tools
